#pragma once

#include <array>

#include "support/PluginTest.h"

namespace orv::sim {

// What the sample machines of OrvPtl and OrvCtc have alike: a configuration table with the inputs of three
// maps, and rules that switch a function, a page and a variable together.
struct WheelPidModule {
  const char* config;
  std::array<const char*, 3> maps;  // Target, reset and RCO, in the table's order.
  const char* ruleFunction;
  const char* rulePage;
  const char* ruleVariable;
};

class WheelPidTest : public PluginTest {
 protected:
  WheelPidTest(const std::string& pluginName, const WheelPidModule& module)
      : PluginTest(pluginName), module_(module) {}

  // The inputs of the three maps, as the host holds them.
  std::vector<VariableId> Published() {
    std::vector<VariableId> ids;
    for (const char* map : module_.maps) {
      ids.push_back(ecu()[map].verticalInput);
      ids.push_back(ecu()[map].horizontalInput);
    }
    return ids;
  }
  // The one state of every rule item, which must agree.
  std::optional<bool> RulesState() {
    const std::optional<bool> state = ecu().functions[module_.ruleFunction];
    EXPECT_EQ(ecu().pages[module_.rulePage], state);
    EXPECT_EQ(ecu()[module_.ruleVariable].active, state);
    return state;
  }
  EcuTable Config() { return ecu()[module_.config].value.words(); }

 private:
  WheelPidModule module_;
};

}  // namespace orv::sim
