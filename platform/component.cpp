/*
 * Forwards to object_, which must therefore be set before either call is made.
 */
#include "platform/component.h"

#include "platform/game_object.h"
#include "platform/sequence.h"

namespace platform {

App& Component::app() const { return object_->app(); }

SequenceId Component::startSequence(Sequence seq) { return object_->startSequence(std::move(seq)); }

}  // namespace platform
