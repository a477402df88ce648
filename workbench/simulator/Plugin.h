#pragma once

#include "host/Libraries.h"
#include "simulator/Sample.h"

namespace orv::sim {

// A plug-in's DLL, loaded from the folder "plugins" beside this program.
class Plugin {
 public:
  explicit Plugin(const Sample& sample);

  static std::wstring PathOf(const std::string& dllName);

  const Sample& sample() const { return sample_; }
  HMODULE module() const { return library_.get(); }

  // Gives {product version, language}.
  std::vector<int> Initialise(const Payload& index = 0) const;
  void Call(const std::string& symbol, unsigned slot, const std::string& name) const;
  // Detaches the DLL as Windows does when the host's process ends: its static objects are destroyed while it
  // stays mapped. Its later unloading does nothing more.
  void EndProcess() const;
  std::string ValueText(const std::string& symbol, unsigned slot, int id, int value, bool difference) const;
  std::string ValueText(const std::string& symbol, int value, bool difference) const;

 private:
  template <class Function>
  Function Export(const std::string& symbol) const;

  const Sample& sample_;
  Library library_;
};

}  // namespace orv::sim
