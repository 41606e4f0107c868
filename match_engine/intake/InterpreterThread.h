// The parser thread of the multi-thread intake: it reads the queued descriptions one after
// another with a reader of its own and hands each description's new rounds over as one piece,
// together with the seek target it carried. A description that fails to read is handed to the
// intake as an error; the reader is left as it was, and the next description is read.
#pragma once

#include "match_engine/intake/DefaultInterpreter.h"
#include "match_engine/intake/WorkThread.h"

namespace Tobra {

class InterpreterThread final : public WorkThread {
 public:
  explicit InterpreterThread(MultiThreadDataManager& dataManager) : WorkThread(dataManager) {}
  ~InterpreterThread() override { ShutDown(); }

 protected:
  void Run() override;

 private:
  DefaultInterpreter interpreter;
};

}  // namespace Tobra
