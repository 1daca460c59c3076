// The tests' sprites live in data/ next to them: point the asset root there when the runner
// has not (ctest sets it; a direct run of the binary need not).
#include <cstdlib>

namespace {
const bool kAssetsSet = [] {
    setenv("VM_ASSETS", VM_CORE_TEST_DATA, 0);
    return true;
}();
}  // namespace
