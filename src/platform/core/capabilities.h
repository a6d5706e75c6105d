#pragma once
// What the platform a build runs on can do where the two builds differ, for the program to ask
// by name rather than to know which build it is.
namespace platform {

enum class Capability {
  // A session is always shown somewhere (the browser page's canvas), so even a run on the
  // simulated clock is drawn, for whoever asked for it to watch.
  kShowsHeadlessRuns,
  // The game must hand the thread back often while it starts (a page that blocks for long
  // cannot paint or answer a touch), so it starts in short steps, one or a few at a time.
  kStartsInSteps,
  // The files the game reads may be links set up from outside (a player's or a packager's);
  // the browser's file system holds only the game's own packed files and none.
  kLinksInFiles,
  // The program is opened at a link (a page's address, `#run=CODE`): a link it cannot play is a
  // card over the menu, not the end of the program.
  kOpensLinks,
  // The program's own origin may serve the score service beside it (the page's host), so it
  // asks there unbidden; the desktop asks only a service it was given.
  kServiceAtOwnOrigin,
};

bool PlatformOffers(Capability capability);

}  // namespace platform
