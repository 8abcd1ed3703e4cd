// What the signals that end a process do while a save runs. A save's temporary file must not
// outlive a Ctrl-C, a logout or a kill: while a SaveSignals object lives, SIGINT, SIGTERM and
// SIGHUP first remove the temporary file whose name is published (if any), then end the
// process as they would have (default action, raised again). SIGXFSZ is ignored, so that a
// write past the file-size limit fails with EFBIG and is reported as a full disk instead of
// killing the process, and so is SIGPIPE, so that a FIFO whose reader has gone fails the save
// with EPIPE instead of ending the window with the user's list. When the object goes, every action
// is as it was before, so that what the program chose for the rest of its run stays its own choice.
//
// A signal that the program handles or ignores itself is left alone: its handler decides, and
// the save cleans up after itself as it does after any failure.
//
// Assumptions: one save at a time in a process (both programs save from one thread, one save
// after the other); an object made while another lives changes nothing, and only the last
// published name is removed. Signals are held back only in the saving thread, so in a process
// with other threads a signal taken by another thread in the few instructions between
// creating a name and publishing it can leave that name behind.
#pragma once

#include <signal.h>

namespace links {

class SaveSignals {
 public:
  SaveSignals();
  ~SaveSignals();
  SaveSignals(const SaveSignals&) = delete;
  SaveSignals& operator=(const SaveSignals&) = delete;
};

// Holds SIGINT, SIGTERM and SIGHUP back in this thread for a scope, so that creating or
// removing a name and publishing that change happen as one step for the handler.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t m_saved;
};

// The name the handler removes, nullptr for none. The text must stay as it is until it is
// withdrawn; call with the signals held.
void PublishTemporaryName(const char* name);

}  // namespace links
