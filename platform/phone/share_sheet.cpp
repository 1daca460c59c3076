/*
 * Collects what is to be shared in a NativeShare and, on share(), logs a copy of the request and
 * builds a bottom sheet on the phone overlay. The current ShareStandIn holds both the log and the
 * handle of the open panel, so there is one sheet at a time and its buttons find it again through
 * closeSheet(). Choosing a target only writes a log line and closes the sheet.
 */
#include "platform/phone/share_sheet.h"

#include <filesystem>

#include "platform/loop/app.h"
#include "platform/ui/image.h"
#include "platform/phone/overlay.h"
#include "platform/phone/phone_art.h"
#include "platform/phone/phone_text.h"
#include "platform/phone/phone_log.h"
#include "platform/ui/button.h"

namespace phone::share {
namespace {

using platform::Color;
using platform::GameObject;

void closeSheet() {
    ShareStandIn* sheet = ShareStandIn::current();
    if (!sheet || !platform::App::current()) return;
    if (GameObject* p = sheet->panel.get()) p->destroy();
    sheet->panel = {};
}

}  // namespace

// Files add up in call order, while the other setters replace their earlier value. The sheet shows
// only the first file.
NativeShare& NativeShare::addFile(std::string path) {
    request_.files.push_back(std::move(path));
    return *this;
}
NativeShare& NativeShare::setPreview(std::shared_ptr<const platform::Picture> picture) {
    preview_ = std::move(picture);
    return *this;
}
NativeShare& NativeShare::setSubject(std::string subject) {
    request_.subject = std::move(subject);
    return *this;
}
NativeShare& NativeShare::setText(std::string text) {
    request_.text = std::move(text);
    return *this;
}
NativeShare& NativeShare::setUrl(std::string url) {
    request_.url = std::move(url);
    return *this;
}

const std::vector<ShareRequest>& sharedRequests() {
    static const std::vector<ShareRequest> none;
    const ShareStandIn* sheet = ShareStandIn::current();
    return sheet ? sheet->requests : none;
}
void clearSharedRequests() {
    if (ShareStandIn* sheet = ShareStandIn::current()) sheet->requests.clear();
}
bool sheetShowing() {
    const ShareStandIn* sheet = ShareStandIn::current();
    return sheet && platform::App::current() && sheet->panel.get();
}

// True means that the sheet was opened, not that a target was chosen. The request stays in this
// object, so calling again logs and shows it again.
bool NativeShare::share() {
    platform::App* app = platform::App::current();
    if (!app) return false;
    ShareStandIn* sheet = ShareStandIn::current();
    if (!sheet) {
        log("Share sheet: no share sheet is running, nothing shared");
        return false;
    }
    closeSheet();  // a new share replaces a sheet still open
    // Logged by copy, so later changes to this NativeShare leave the entry as it was; the preview
    // is not part of it.
    sheet->requests.push_back(request_);

    GameObject& panel = overlay::openPanel(*app, kSheetPanel, 0.5f);
    sheet->panel = panel.handle();
    const platform::Vec2 layer = overlay::layerSize(*app);
    // The sheet rises from the bottom edge, as on a phone.
    GameObject& card = panel.addUiChild("Card", {layer.x, layer.y * 0.62f});
    // Both anchors lie on the bottom edge and span its width, so a sizeDelta of 0 across means as
    // wide as the parent, and the bottom pivot makes the card grow upwards.
    card.setAnchors({0.f, 0.f}, {1.f, 0.f});
    card.setPivot({0.5f, 0.f});
    card.rect().sizeDelta = {0.f, layer.y * 0.62f};  // full width
    card.setAnchoredPosition({0.f, 0.f});
    overlay::addBox(card, "Back", {layer.x, layer.y * 0.62f}, {0.f, 0.f}, Color{0.96f, 0.96f, 0.97f, 1.f}, 30.f)
        .stretchToParent();

    const float h = layer.y * 0.62f;
    const Color ink{0.12f, 0.12f, 0.16f, 1.f};
    // Positions count from the card's centre: -layer.x * 0.5 is its left edge and h * 0.5 its top.
    overlay::addPicture(card, "Icon", art::kShareIcon, {60.f, 60.f}, {-layer.x * 0.5f + 70.f, h * 0.5f - 60.f});
    overlay::addText(card, "Heading", say("Share|Compartilhar|Compartir") + " · " + say(text::kDemonstration),
                     {700.f, 60.f}, {-layer.x * 0.5f + 460.f, h * 0.5f - 60.f}, 40.f, ink, true);
    if (!request_.files.empty()) {
        const platform::Vec2 box{h * 0.62f, h * 0.62f};
        // Half the box's width plus 60 puts its left side 60 from the card's edge, whatever the
        // height.
        const platform::Vec2 at{-layer.x * 0.5f + h * 0.31f + 60.f, -20.f};
        // A preview set without any file is never shown, since this whole block needs a file.
        if (preview_) {
            // The picture is shown from memory, whole and in its own proportions; the image
            // holds it until the sheet goes.
            GameObject& pic = overlay::addPicture(card, kPicture, "", box, at, true);
            pic.get<platform::Image>()->setPicture(preview_);
        } else {
            overlay::addText(card, kPicture, std::filesystem::path(request_.files.front()).filename().string(), box,
                             at, 28.f, ink);
        }
    }
    // With a file, the text moves right and narrows to clear the picture. For a layer 2000 wide
    // and h = 600, the picture ends at x = -568 and the text, 1428 wide around 210, runs from -504
    // to 924. Without one it is centred with 60 free on each side.
    const float textX = request_.files.empty() ? 0.f : h * 0.35f;
    const float textW = layer.x - (request_.files.empty() ? 120.f : h * 0.62f + 200.f);
    // Only what the share carries: a share of a picture alone shows no empty lines beside it.
    if (!request_.subject.empty())
        overlay::addText(card, "Subject", request_.subject, {textW, 60.f}, {textX, h * 0.18f}, 40.f, ink, true);
    if (!request_.text.empty())
        overlay::addText(card, "Text", request_.text, {textW, 120.f}, {textX, h * 0.02f}, 32.f, ink);
    if (!request_.url.empty())
        overlay::addText(card, "Link", request_.url, {textW, 50.f}, {textX, -h * 0.14f}, 28.f,
                         Color{0.1f, 0.35f, 0.8f, 1.f});

    // The places a phone would offer; any of them ends the sheet like closing it.
    const char* targets[] = {"Messages|Mensagens|Mensajes", "E-mail|E-mail|Correo", "Copy|Copiar|Copiar"};
    // The targets stand 300 apart around textX, so the row moves with the text column and stays
    // clear of the picture.
    for (int i = 0; i < 3; ++i) {
        const std::string target = say(targets[i]);
        overlay::addButton(card, std::string("ShareTarget") + std::to_string(i + 1), target, {260.f, 90.f},
                           {textX - 300.f + i * 300.f, -h * 0.34f}, Color{0.25f, 0.5f, 0.9f, 1.f}, [target] {
                               log("Share sheet: shared to " + target);
                               closeSheet();
                           }, 32.f);
    }
    GameObject& close = overlay::addButton(card, kCloseButton, say("Close|Fechar|Cerrar"), {200.f, 80.f},
                                           {layer.x * 0.5f - 140.f, h * 0.5f - 60.f},
                       Color{0.5f, 0.5f, 0.55f, 1.f}, [] { closeSheet(); }, 32.f);
    close.get<platform::Button>()->setBackAction(true);  // the phone's back key closes the sheet
    return true;
}

}  // namespace phone::share
