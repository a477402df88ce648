#pragma once

#include "KnockEdit.h"
#include "ui/CDialog.h"

namespace orv::knk {

// Which of the two knock sensors listens to each cylinder.
class ChannelsPage : public CDialog {
 public:
  explicit ChannelsPage(KnockEdit& edit);

  void Refresh();

 private:
  void OnInitDialog() override { Refresh(); }
  void Choose(std::size_t cylinder, bool sensor2);

  KnockEdit& edit_;
};

}  // namespace orv::knk
