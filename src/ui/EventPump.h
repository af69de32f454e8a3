#pragma once
// Lets the event loop run for a while from inside a handler (timers, socket and serial events
// keep coming), as the link's set-up and a few direct writes need.

namespace qb {

// Runs a local event loop for ms milliseconds; with 0 or less it only handles the events that
// are already waiting. A call made while a pump is already running returns at once: pumps never
// nest, so a handler that runs inside a pump cannot start another. Answers whether it pumped.
bool DoEvents(int ms);

// Whether a pump is running now.
bool isPumpingEvents();

} // namespace qb
