#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

// A run's start-up as a list of named steps, run once each in the order they were added. The
// desktop runs the whole list before its first frame; the browser runs a few steps per animation
// frame, so that the page paints and takes input between them (WebHost).
class StartUp {
 public:
  struct Step {
    std::string name;
    std::vector<std::string> needs;  // steps that must have run before this one
    std::function<void()> run;
  };

  // A need that is not an earlier step, or a name already listed, is an ArgumentError: the list
  // says its order, and a reordering that breaks it fails where it is written.
  StartUp& Add(std::string name, std::vector<std::string> needs, std::function<void()> run);

  // Runs the next step. Returns false once every step is done. A step that throws ends the
  // start-up: the error is rethrown as one, its message led by the step's name, and the list runs
  // no further.
  bool RunNext();
  void RunAll();

  bool Done() const { return next_ == steps_.size(); }
  // How many steps are done, of how many, and the one to run next (empty when done).
  std::size_t StepsDone() const { return next_; }
  std::size_t Count() const { return steps_.size(); }
  const std::string& NextName() const;
  const std::vector<Step>& Steps() const { return steps_; }

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool failed_ = false;
};

}  // namespace Platform
