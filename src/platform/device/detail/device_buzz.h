#pragma once
// The device's own vibration motor, where the program can reach one: a phone's, through the
// browser's navigator.vibrate. The desktop program has none.
namespace platform {

// False when there is no motor to buzz (or the browser refused).
bool BuzzDevice(unsigned milliseconds);

}  // namespace platform
