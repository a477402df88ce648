#include "ui/Picture.h"

#include <olectl.h>
#include <shlwapi.h>

#include "ui/Texts.h"

namespace orv {

void Picture::Releaser::operator()(IPicture* picture) const { picture->Release(); }

bool Picture::LoadPictureResource(int id) {
  const HMODULE module = ResourceModule();
  const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), L"IMAGE");
  const void* bytes = resource ? LockResource(LoadResource(module, resource)) : nullptr;
  return bytes &&
         LoadPictureFromFile({static_cast<const std::byte*>(bytes), SizeofResource(module, resource)});
}

bool Picture::LoadPictureFromFile(std::span<const std::byte> file) {
  picture_.reset();
  IStream* stream =
      SHCreateMemStream(reinterpret_cast<const BYTE*>(file.data()), static_cast<UINT>(file.size()));
  if (!stream) return false;
  void* picture = nullptr;
  const HRESULT result = OleLoadPicture(stream, 0, FALSE, IID_IPicture, &picture);
  stream->Release();
  if (SUCCEEDED(result)) picture_.reset(static_cast<IPicture*>(picture));
  return picture_ != nullptr;
}

SIZE Picture::HimetricSize() const {
  SIZE size{};
  if (picture_) {
    picture_->get_Width(&size.cx);
    picture_->get_Height(&size.cy);
  }
  return size;
}

SIZE Picture::GetPictureSize() const {
  constexpr int kHimetricPerInch = 2540;
  const SIZE size = HimetricSize();
  const HDC screen = GetDC(nullptr);
  const SIZE pixels{MulDiv(size.cx, GetDeviceCaps(screen, LOGPIXELSX), kHimetricPerInch),
                    MulDiv(size.cy, GetDeviceCaps(screen, LOGPIXELSY), kHimetricPerInch)};
  ReleaseDC(nullptr, screen);
  return pixels;
}

void Picture::RenderPicture(HDC dc) const {
  if (!picture_) return;
  const SIZE source = HimetricSize();
  const SIZE target = GetPictureSize();
  // HIMETRIC counts upwards, hence the negative height.
  picture_->Render(dc, 0, 0, target.cx, target.cy, 0, source.cy, source.cx, -source.cy, nullptr);
}

}  // namespace orv
