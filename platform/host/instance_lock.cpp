#include "platform/host/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::host {

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FILE_NAME;
    // No-follow: a link planted in the folder must not make us create or lock a file elsewhere.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        why_ = "cannot open " + file.string() + ": " + std::strerror(errno);
        return;
    }
    // The lock belongs to this open file and ends with the process, however it ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        heldElsewhere_ = errno == EWOULDBLOCK;
        why_ = heldElsewhere_ ? "another instance of the game is using " + folder.string()
                              : "cannot lock " + file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform::host
