/*
 * Looks the host up afresh at each call and keeps no pointer.
 */
#include "fairness/records_host.h"

#include "platform/loop/scene_instance.h"

namespace fairness {

RecordsHost* RecordsHost::find() { return platform::componentOn<RecordsHost>("m"); }

}  // namespace fairness
