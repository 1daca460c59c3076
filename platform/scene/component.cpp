/*
 * Forwards a component's calls to the object that owns it, so `object_` must already be set.
 */
#include "platform/scene/component.h"

#include "platform/scene/game_object.h"
#include "platform/scene/sequence.h"

namespace platform {

World& Component::app() const { return object_->app(); }

SequenceId Component::startSequence(Sequence seq) { return object_->startSequence(std::move(seq)); }

}  // namespace platform
