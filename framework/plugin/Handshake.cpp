#include "plugin/Handshake.h"

#include <array>

#include "host/Host.h"
#include "host/Libraries.h"
#include "ui/Texts.h"

namespace orv {
namespace {

constexpr int kOldestHostVersion = 0x50000;
constexpr int kFrench = 0x040C;
constexpr int kUnknown = -1;

struct InitReply {
  int productVersion;  // Major in the high half, minor in the low.
  int language;
};

InitReply ReadVersionBlock(HMODULE module) {
  InitReply reply{kUnknown, kUnknown};
  const std::wstring path = PathOf(module);
  std::vector<std::byte> block(GetFileVersionInfoSizeW(path.c_str(), nullptr));
  if (block.empty() ||
      !GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data())) {
    return reply;
  }
  void* value = nullptr;
  UINT size = 0;
  if (VerQueryValueW(block.data(), L"\\", &value, &size) && size >= sizeof(VS_FIXEDFILEINFO)) {
    reply.productVersion = static_cast<int>(static_cast<const VS_FIXEDFILEINFO*>(value)->dwProductVersionMS);
  }
  if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &size) && size >= sizeof(WORD)) {
    reply.language = *static_cast<const WORD*>(value);
  }
  return reply;
}

// Gives the language to answer, or nothing when the resources stay as they are.
std::optional<int> SwitchResources(int hostLanguage) {
  std::wstring path = PathOf(OwnModule());
  const auto dot = path.rfind(L'.');
  if (dot == std::wstring::npos) return std::nullopt;
  if (hostLanguage != kFrench) {
    SetResourceModule(OwnModule());
    return hostLanguage;
  }

  wchar_t abbreviation[4];
  if (GetLocaleInfoW(kFrench, LOCALE_SABBREVLANGNAME, abbreviation, 4) != 4) return std::nullopt;
  // Never unloaded: open windows and texts point into it.
  const HMODULE satellite = LoadLibraryW(path.insert(dot, abbreviation).c_str());
  if (!satellite) return std::nullopt;
  SetResourceModule(satellite);
  return kFrench;
}

InitReply Greet(Host& host, const std::string& module) {
  if (host.ReadHostVersion() < kOldestHostVersion) return {0, 0};
  host.RegisterModule(module);

  InitReply reply = ReadVersionBlock(ResourceModule());
  if (reply.language == kUnknown) return reply;
  const auto hostLanguage = host.ReadHostLanguage();
  if (hostLanguage && *hostLanguage != reply.language) {
    reply.language = SwitchResources(*hostLanguage).value_or(reply.language);
  }
  return reply;
}

}  // namespace

void ShakeHands(PFN_ACTIONDLL entry, const std::string& module, HostData& io) {
  // The block that came in stays the host's.
  const bool hasIndex = io.len == kOneInteger && io.data;
  Host host(entry, hasIndex ? *static_cast<const unsigned*>(io.data) : 0);
  io = {0, nullptr};
  const InitReply reply = Greet(host, module);
  io = HostBlock::Integers(std::array{reply.productVersion, reply.language}).Release();
}

}  // namespace orv
