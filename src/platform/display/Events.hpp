#pragma once
// Event names of the display tree and the events that carry more than a type.
#include <string>

#include "platform/runtime/EventDispatcher.hpp"

namespace platform::display {

namespace DisplayEvent {
inline const std::string ADDED = "added";                          // bubbles
inline const std::string ADDED_TO_STAGE = "addedToStage";          // reaches every descendant
inline const std::string REMOVED = "removed";                      // bubbles
inline const std::string REMOVED_FROM_STAGE = "removedFromStage";  // reaches every descendant
inline const std::string ENTER_FRAME = "enterFrame";
inline const std::string TRIGGERED = "triggered";  // bubbles
inline const std::string TOUCH = "touch";          // bubbles
inline const std::string RESIZE = "resize";
}  // namespace DisplayEvent

class EnterFrameEvent : public runtime::Event {
public:
    explicit EnterFrameEvent(double passedTime) : Event(DisplayEvent::ENTER_FRAME), passedTime(passedTime) {}
    double passedTime;  // seconds since the previous frame
};

}  // namespace platform::display
