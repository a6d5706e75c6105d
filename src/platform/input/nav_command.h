#pragma once
// A step of moving through the interface without a pointer: from the keyboard (Tab, the arrows,
// Enter or Space) or a game controller (the pad or the stick, A).
namespace platform {

enum class NavCommand { Next, Previous, Up, Down, Left, Right, Confirm };

}  // namespace platform
