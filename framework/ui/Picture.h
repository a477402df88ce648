#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <span>

struct IPicture;

namespace orv {

// A picture in any format that OLE reads. Until one is loaded it is 0 by 0 and draws nothing.
class Picture {
 public:
  // From the plug-in's resource of type "IMAGE".
  bool LoadPictureResource(int id);
  bool LoadPictureFromFile(std::span<const std::byte> file);

  SIZE GetPictureSize() const;       // In screen pixels.
  void RenderPicture(HDC dc) const;  // At the origin, in its own size.

 private:
  struct Releaser {
    void operator()(IPicture* picture) const;
  };
  SIZE HimetricSize() const;

  std::unique_ptr<IPicture, Releaser> picture_;
};

}  // namespace orv
