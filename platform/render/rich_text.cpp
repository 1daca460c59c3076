/*
 * Turns marked-up label text into styled runs in one left-to-right scan. parseRichText keeps a
 * stack of colours and a bold counter, cuts the text at each tag it accepts, and passes the piece
 * before the tag to append, which merges it into the previous run when the look is the same. A tag
 * it does not accept stays in the text as ordinary characters. stripRichText joins the text of
 * those same runs, so both agree on what counts as a tag.
 */
#include "platform/render/rich_text.h"

#include <cctype>

namespace platform {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool sameLook(const TextRun& r, Color c, bool bold) { return r.color == c && r.bold == bold; }

void append(std::vector<TextRun>& runs, std::string_view text, Color c, bool bold) {
    if (text.empty()) return;
    if (!runs.empty() && sameLook(runs.back(), c, bold)) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back(TextRun{std::string(text), c, bold});
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool parseColor(std::string_view colorText, Color& out) {
    // One pair of matching quotes is dropped; a lone quote is kept and then matches nothing below.
    if (!colorText.empty() && (colorText.front() == '"' || colorText.front() == '\'') && colorText.size() >= 2 &&
        colorText.back() == colorText.front())
        colorText = colorText.substr(1, colorText.size() - 2);
    if (!colorText.empty() && colorText.front() == '#') {
        const std::string_view h = colorText.substr(1);
        int v[8];
        // Digits past the eighth are not looked at here, as the length checks below refuse such
        // text. Each branch reads only the entries of `v` that its length has filled.
        for (size_t i = 0; i < h.size() && i < 8; ++i)
            if ((v[i] = hexDigit(h[i])) < 0) return false;
        if (h.size() == 3) {
            // A single digit d stands for dd, and d * 16 + d is d * 17: f gives 255, 8 gives 136.
            out = {v[0] * 17 / 255.f, v[1] * 17 / 255.f, v[2] * 17 / 255.f, 1.f};
            return true;
        }
        if (h.size() == 6 || h.size() == 8) {
            out.r = (v[0] * 16 + v[1]) / 255.f;
            out.g = (v[2] * 16 + v[3]) / 255.f;
            out.b = (v[4] * 16 + v[5]) / 255.f;
            out.a = h.size() == 8 ? (v[6] * 16 + v[7]) / 255.f : 1.f;
            return true;
        }
        return false;
    }
    struct Named {
        const char* name;
        Color c;
    };
    static const Named names[] = {
        {"red", {1.f, 0.f, 0.f, 1.f}},       {"white", {1.f, 1.f, 1.f, 1.f}},
        {"black", {0.f, 0.f, 0.f, 1.f}},     {"yellow", {1.f, 0.92f, 0.016f, 1.f}},
        {"green", {0.f, 1.f, 0.f, 1.f}},     {"blue", {0.f, 0.f, 1.f, 1.f}},
        {"orange", {1.f, 0.647f, 0.f, 1.f}},
    };
    const std::string l = lower(colorText);
    for (auto& n : names)
        if (l == n.name) {
            out = n.c;
            return true;
        }
    return false;
}

std::vector<TextRun> parseRichText(std::string_view text, Color base, bool baseBold) {
    std::vector<TextRun> runs;
    // The bottom entry is `base` and is never popped, so back() is always valid; a surplus closing
    // tag stays as text.
    std::vector<Color> colors{base};
    int boldDepth = 0;
    size_t i = 0, plainStart = 0;
    // Must run before a tag changes the colour stack or the bold depth, because it gives the
    // pending text the look in force at that moment.
    auto flush = [&](size_t upTo) {
        append(runs, text.substr(plainStart, upTo - plainStart), colors.back(), baseBold || boldDepth > 0);
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const auto close = text.find('>', i);
        if (close == std::string_view::npos) break;
        const std::string tag = lower(text.substr(i + 1, close - i - 1));
        bool known = true;
        Color c;
        if (tag == "b") {
            flush(i);
            ++boldDepth;
        } else if (tag == "/b" && boldDepth > 0) {
            flush(i);
            --boldDepth;
        } else if (tag.rfind("color=", 0) == 0 && parseColor(text.substr(i + 7, close - i - 7), c)) {
            flush(i);
            colors.push_back(c);
        } else if (tag == "/color" && colors.size() > 1) {
            flush(i);
            colors.pop_back();
        } else {
            known = false;
        }
        if (known) {
            i = close + 1;
            plainStart = i;
        } else {
            // Only the '<' is skipped, so a stray one ahead of a real tag does not swallow that
            // tag.
            ++i;
        }
    }
    flush(text.size());
    return runs;
}

std::string stripRichText(std::string_view text) {
    std::string out;
    for (auto& r : parseRichText(text, Color{})) out += r.text;
    return out;
}

}  // namespace platform
