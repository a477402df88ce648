#pragma once

#include "support/PluginTest.h"

namespace orv::sim {

// OrvBng, as the plainest user of the life cycle, the report and the edit protocol.
class ModelPlugin : public PluginTest {
 protected:
  static constexpr char kDescriptor[] = "DSC_BNG";
  static constexpr char kConfig[] = "CNF_BNG";
  static constexpr char kTag[] = "EMAP_BNGSTATE";
  static constexpr int kVerticalCombo = 1022;
  static inline const EcuTable kFaultyTable{16, 2, 3, 5, 0, 0xFFFF, 0, 0xFFFF};
  static inline const std::string kMajorError =
      kMajorErrorHeading + "Homogeneity control of bang-bang configuration aborted.\nContact Torvane";

  ModelPlugin() : PluginTest("OrvBng") {}
};

}  // namespace orv::sim
