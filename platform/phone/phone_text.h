// The phone's own sheets speak the device's language, as a phone's do: each text of a stand-in
// is written in three languages ("English|Portuguese|Spanish") and cut to the device's when it is
// shown. Every sheet also says plainly that it is a demonstration in which no money is charged:
// these stand-ins show what the phone's services would, and take nothing from anyone.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/language.h"

namespace phone {

inline std::string say(std::string_view threeLanguages) {
    return platform::translateText(threeLanguages, platform::languageForDevice(platform::systemLanguage()));
}

namespace text {
// The mark of every stand-in sheet and ad.
inline constexpr const char* kDemonstration = "Demonstration|Demonstração|Demostración";
inline constexpr const char* kNoMoney =
    "No money is charged: this is a demonstration of the store|Nenhum dinheiro é cobrado: esta é uma "
    "demonstração da loja|No se cobra dinero: esta es una demostración de la tienda";
}  // namespace text

}  // namespace phone
