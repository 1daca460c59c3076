// One running game per player's data folder. Two instances on one folder would each load the
// same credit and then save over each other (and buy into one ledger): the second one is told.
#pragma once

#include <filesystem>
#include <string>

namespace platform::host {

class InstanceLock {
public:
    static constexpr const char* FILE_NAME = "instance.lock";

    // Takes the lock on folder/FILE_NAME without waiting; held() says whether it was had.
    explicit InstanceLock(const std::filesystem::path& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // True when another process (or another lock in this one) holds the folder.
    bool heldElsewhere() const { return heldElsewhere_; }
    const std::string& why() const { return why_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string why_;
};

}  // namespace platform::host
