// The system share sheet, as the game sees it: a request to which a file, a subject, a text and
// a web address can be added, and an operation that opens the sheet.
//
// The stand-in draws the sheet on the phone overlay: the picture, the subject, the text and the
// link, with the targets a phone would offer and a close control. Choosing a target or closing
// ends it; nothing is reported back (the real sheet does not say either).
//
// A phone's sheet shows a preview of the shared file; the stand-in shows the pixels the game
// hands it with the file (it does not decode files), and holds them only while it is open. A
// file without a preview is shown by its name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/backend.h"
#include "platform/base/current_instance.h"
#include "platform/scene/game_object.h"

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
    // The first file's pixels, for the sheet's preview.
    NativeShare& setPreview(std::shared_ptr<const platform::Picture> picture);
    NativeShare& setSubject(std::string subject);
    NativeShare& setText(std::string text);
    NativeShare& setUrl(std::string url);
    const ShareRequest& request() const { return request_; }
    // Opens the sheet; false when it cannot be opened (no app is running).
    bool share();

private:
    ShareRequest request_;
    std::shared_ptr<const platform::Picture> preview_;  // not kept in the request log
};

// The share sheet on this machine, for as long as this object lives: the requests opened and the
// sheet on the screen. NativeShare reaches the one alive now (the latest made); without one the
// sheet does not open and a log line says so.
class ShareStandIn : public platform::CurrentInstance<ShareStandIn> {
public:
    std::vector<ShareRequest> requests;
    platform::ObjectHandle panel;
};

// The requests opened on the current stand-in, oldest first (tests and the log).
const std::vector<ShareRequest>& sharedRequests();
void clearSharedRequests();
// The sheet is on the screen now.
bool sheetShowing();

inline constexpr const char* kSheetPanel = "ShareSheet";
inline constexpr const char* kCloseButton = "ShareClose";
inline constexpr const char* kPicture = "SharePicture";  // the preview, or the file's name

}  // namespace phone::share
