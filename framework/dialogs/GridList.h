#pragma once

#include "host/Host.h"
#include "ui/ListView.h"

namespace orv {

// A list with grid lines and full-row selection, which stays clean when it is scrolled in an older host.
class GridList : public ListView {
 public:
  GridList(CDialog& dialog, int id, const Host& host);
  GridList(const GridList&) = delete;
  GridList& operator=(const GridList&) = delete;

 private:
  void OnLvnEndScroll() const;

  const Host& host_;
};

}  // namespace orv
