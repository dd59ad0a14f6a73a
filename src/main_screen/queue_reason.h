// Why the queued orders stay on the tablet, written on the standard error for
// whoever looks after the tablets: one line when the reason changes, one when
// the queue moves again, never one per drawing. Each line begins with the
// local date and time, so that the last one tells the present state.
//
// The screen's thread alone calls these (a hand-over that outlasted its
// bound is told when it is handed back there), so that the lines come in the
// order of what the screen showed.
#pragma once

#include <string>

namespace motif_attente {

// The queued orders stay for `motif`: "hand-over stopped: " and the reason,
// unless it is the one written last.
void arret(const std::string& motif);
// Whether `motif` is the reason written last: nothing more to say of it.
bool deja_dit(const std::string& motif);

// A hand-over ended: `transmis` orders left the tablet, and it stopped for
// `motif` (empty when it did not stop). Orders that left after a stop was
// written, or the first to leave in this run (the last line of an earlier
// run may be a stop), give "hand-over resumed: " and their count; then the
// stop, if any.
void fin(int transmis, const std::string& motif);

// Back to the state of a start: nothing written yet.
void oublie();

}  // namespace motif_attente
