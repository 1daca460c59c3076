// The system share sheet, as the game sees it: a request to which a file, a subject, a text and
// a web address can be added, and an operation that opens the sheet.
//
// The stand-in draws the sheet on the phone overlay: the picture, the subject, the text and the
// link, with the targets a phone would offer and a close control. Choosing a target or closing
// ends it; nothing is reported back (the real sheet does not say either).
#pragma once

#include <string>
#include <vector>

namespace phone::share {

struct ShareRequest {
    std::vector<std::string> files;
    std::string subject;
    std::string text;
    std::string url;
};

class NativeShare {
public:
    NativeShare& addFile(std::string path);
    NativeShare& setSubject(std::string subject);
    NativeShare& setText(std::string text);
    NativeShare& setUrl(std::string url);
    const ShareRequest& request() const { return request_; }
    // Opens the sheet; false when it cannot be opened (no app is running).
    bool share();

private:
    ShareRequest request_;
};

// The requests opened in this run, oldest first (tests and the log).
const std::vector<ShareRequest>& sharedRequests();
void clearSharedRequests();
// The sheet is on the screen now.
bool sheetShowing();

inline constexpr const char* kSheetPanel = "ShareSheet";
inline constexpr const char* kCloseButton = "ShareClose";
inline constexpr const char* kPicture = "SharePicture";

}  // namespace phone::share
