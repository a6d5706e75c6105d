#pragma once
// Asks the system to run this thread in short slices: its frames are due at set times, and on a
// busy machine a thread that wakes for its frame otherwise waits for another program's slice to
// run out first. It asks for no more of the processor than before, only for it sooner. Linux's
// scheduler takes the request from 6.12 on; elsewhere, or refused, nothing changes.
namespace platform {

void AskForShortSlices();

}  // namespace platform
