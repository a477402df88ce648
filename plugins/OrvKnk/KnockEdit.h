#pragma once

#include <functional>

#include "KnockConfig.h"
#include "host/Host.h"

namespace orv::knk {

// How "Send correction" went.
enum class CorrectionSent { Sent, Failed, NoLink };

// What the calibration dialog asks of its machine. Any of these can let the host back in.
struct KnockOwner {
  Host& host;
  std::function<int()> cylinderCount;  // As the machine knows it now.
  std::function<void(const Findings&)> showFindings;
  // `unsent`: the machine may not have the coefficients yet, even when the host holds them.
  std::function<CorrectionSent(const EcuTable&, bool unsent)> sendCorrection;
  std::function<void()> requestLevels;
};

// The configuration under edit, which the three pages of the dialog share, and what they know of it.
struct KnockEdit {
  KnockOwner owner;
  KnockConfig config;
  int cylinders;  // When the dialog opened.
  bool live;
  bool detectionConfigured = config.detection != 0;
  Word initialFrequency = config.frequency;
  Word initialSensor2 = config.sensor2;
  bool pagesUnlocked = true;  // False while the levels are measured.

  std::size_t usedCylinders() const { return static_cast<std::size_t>(std::clamp(cylinders, 0, 12)); }
  bool detects() const { return config.threshold() != 0; }
};

}  // namespace orv::knk
