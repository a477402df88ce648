#include <algorithm>
#include <cwctype>

#include "conformance/Conformance.h"
#include "simulator/Faults.h"
#include "simulator/HostHeap.h"
#include "simulator/Imports.h"

namespace orv::sim {
namespace {

TEST(InterfaceConformance, HandshakeAnswersVersionAndLanguage) {
  constexpr int kGerman = 0x0407;
  for (const int language : {kEnglish, kFrench, kGerman}) {
    const FaultCheck faults;
    SimulatedHost host;
    host.language = language;
    EXPECT_THAT(host.Load(TheSample()).Initialise(42), ElementsAre(_, language));
    EXPECT_THAT(host.registered, ElementsAre(std::pair(42u, TheSample().module)));
  }
}

TEST(InterfaceConformance, ExportsItsNamesAndNoOthers) {
  const PluginBench bench(TheSample().name);
  Names expected{bench.sample.module + "100"};
  for (const Names& names :
       {bench.sample.exports, bench.sample.machineTextExports, bench.sample.textExports}) {
    expected.insert(expected.end(), names.begin(), names.end());
  }
  EXPECT_THAT(ExportedNames(bench.plugin.module()), testing::UnorderedElementsAreArray(expected));
}

TEST(InterfaceConformance, ImportsOnlyWindows) {
  const Names windows{"advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll",
                      "kernel32.dll", "msvcrt.dll",   "oleaut32.dll", "shell32.dll",
                      "shlwapi.dll",  "user32.dll",   "version.dll"};
  const PluginBench bench(TheSample().name);
  for (std::string library : ImportedLibraries(bench.plugin.module())) {
    EXPECT_THAT(windows, Contains(CharLowerA(library.data())));
  }
}

TEST(InterfaceConformance, StraySlotsAreLeftAlone) {
  PluginBench bench(TheSample().name);
  const Sample& sample = bench.sample;
  const auto creates = [&](const std::string& symbol) {
    return sample.descriptor.empty() ? std::ranges::count(sample.actions, symbol, &SampleAction::begin) > 0
                                     : symbol.starts_with("RUN");
  };
  std::vector<HostService> asked;
  bench.host.intercept = [&](const Request& request, const auto& serve) {
    asked.push_back(request.service);
    return serve();
  };

  for (const unsigned slot : {kLiveSlot, kSlotCount, 0xFFFFFFFFu}) {
    for (const std::string& symbol : sample.exports) {
      if (creates(symbol) && slot == kLiveSlot) continue;
      bench.plugin.Call(symbol, slot, "NAME");
      const auto expected = creates(symbol) ? std::vector{HOST_END_ACTION} : std::vector<HostService>{};
      EXPECT_EQ(std::exchange(asked, {}), expected) << symbol << " on slot " << slot;
    }
    for (const std::string& symbol : sample.machineTextExports) {
      EXPECT_EQ(bench.plugin.ValueText(symbol, slot, 1, 1, false), "        ") << symbol;
    }
  }
}

// CLS empties what the load built, so the host sees what a machine that has loaded nothing shows: the same
// texts, after the same questions.
TEST(InterfaceConformance, AClosedMachineFormatsValuesAsOneThatLoadedNothing) {
  PluginBench bench(TheSample().name);
  const Sample& sample = bench.sample;
  if (sample.machineTextExports.empty()) return;
  std::vector<HostService> asked;
  bench.host.intercept = [&](const Request& request, const auto& serve) {
    asked.push_back(request.service);
    return serve();
  };
  const auto texts = [&] {
    Names shown;
    asked.clear();
    for (const std::string& symbol : sample.machineTextExports) {
      for (const std::string& name : bench.ecu().AllNames()) {
        for (const bool difference : {false, true}) {
          const int value = difference ? 0x8005 : 1000;
          shown.push_back(
              bench.plugin.ValueText(symbol, bench.ecu().slot(), bench.ecu().Id(name), value, difference));
        }
      }
    }
    return std::pair(shown, std::exchange(asked, {}));
  };

  bench.RunModule();
  bench.Close();
  const auto closed = texts();
  const Names closedMessages = bench.Messages();
  for (const std::string& symbol : sample.ExportsFor("RUN")) {
    bench.plugin.Call(symbol, bench.ecu().slot(), "NO_SUCH_DESCRIPTOR");
  }
  bench.Messages();
  EXPECT_EQ(closed, texts());
  EXPECT_EQ(closedMessages, bench.Messages());
}

// Each export, called with a null name, asks the host what it asks with the empty name, and shows the same.
TEST(InterfaceConformance, ANullNameCountsAsEmpty) {
  const auto callEveryExport = [](const char* name) {
    PluginBench bench(TheSample().name);
    bench.user.tolerant = true;
    bench.RunModule();
    Names seen;
    bench.host.intercept = [&](const Request& request, const auto& serve) {
      seen.push_back(std::to_string(request.service) + " '" + request.name + "'");
      return serve();
    };
    for (const std::string& symbol : bench.sample.exports) {
      seen.push_back(symbol);
      FindEntry<void(WINAPI*)(unsigned, const char*)>(bench.plugin.module(), symbol.c_str())(kLiveSlot, name);
      bench.Settle();
      for (const std::string& message : bench.Messages()) seen.push_back(message);
    }
    bench.host.intercept = nullptr;
    return seen;
  };
  EXPECT_EQ(callEveryExport(nullptr), callEveryExport(""));
}

#ifdef __i386__
// Calls `entry` with four arguments, and gives how many of them it removed from the stack.
int ArgumentsRemoved(FARPROC entry, std::uintptr_t first, void*& result) {
  auto value = reinterpret_cast<std::uintptr_t>(entry);
  asm volatile(
      "movl %%esp, %%esi\n pushl $0\n pushl $0\n pushl $0\n pushl %%ecx\n call *%%eax\n"
      "leal 16(%%esp), %%ecx\n subl %%esi, %%ecx\n movl %%esi, %%esp"
      : "+a"(value), "+c"(first)
      :
      : "edx", "esi", "memory", "cc");
  result = reinterpret_cast<void*>(value);
  return static_cast<int>(first) / 4;
}

TEST(InterfaceConformance, EveryExportRemovesItsOwnArguments) {
  const PluginBench bench(TheSample().name);
  const auto expectRemoved = [&](const Names& symbols, std::uintptr_t first, int count, bool givesText) {
    for (const std::string& symbol : symbols) {
      void* result = nullptr;
      EXPECT_EQ(ArgumentsRemoved(GetProcAddress(bench.plugin.module(), symbol.c_str()), first, result), count)
          << symbol;
      if (givesText) heap::Free(result);
    }
  };
  expectRemoved({bench.sample.module + "100"}, 0, 1, false);
  expectRemoved(bench.sample.exports, kSlotCount, 2, false);
  expectRemoved(bench.sample.machineTextExports, kSlotCount, 4, true);
  expectRemoved(bench.sample.textExports, 0, 2, true);
}
#endif

std::map<unsigned, std::wstring> StringsOf(HMODULE module) {
  std::map<unsigned, std::wstring> strings;
  const auto readBlock = [](HMODULE in, LPCWSTR, LPWSTR block, LONG_PTR out) WINAPI -> BOOL {
    constexpr unsigned kStringsPerBlock = 16;
    const unsigned first = (LOWORD(reinterpret_cast<ULONG_PTR>(block)) - 1u) * kStringsPerBlock;
    for (unsigned id = first; id < first + kStringsPerBlock; ++id) {
      const wchar_t* text = nullptr;
      const int length = LoadStringW(in, id, reinterpret_cast<wchar_t*>(&text), 0);
      if (length > 0) (*reinterpret_cast<decltype(strings)*>(out))[id].assign(text, length);
    }
    return TRUE;
  };
  EnumResourceNamesW(module, RT_STRING, readBlock, reinterpret_cast<LONG_PTR>(&strings));
  return strings;
}

// "%1", "%u", "%6.2f": from each percent sign to its conversion or number.
std::vector<std::wstring> PlaceholdersOf(const std::wstring& text) {
  std::vector<std::wstring> found;
  for (std::size_t at = text.find(L'%'); at != text.npos && at + 1 < text.size();
       at = text.find(L'%', at + 2)) {
    std::size_t end = text.find_first_not_of(L"0123456789.+-#l", at + 1);
    if (end == text.npos) {
      end = text.size();
    } else if (std::iswalpha(text[end])) {
      ++end;
    }
    if (end > at + 1) found.push_back(text.substr(at, end - at));
  }
  return found;
}

TEST(InterfaceConformance, SatelliteHasTheSameStringsInFrench) {
  const PluginBench bench(TheSample().name);
  const Library satellite(LoadLibraryW(Plugin::PathOf(bench.sample.name + "FRA").c_str()));
  ASSERT_TRUE(satellite);
  const auto english = StringsOf(bench.plugin.module());
  auto french = StringsOf(satellite.get());

  EXPECT_EQ(english.size(), french.size());
  for (const auto& [id, text] : english) {
    constexpr std::size_t kLongestUntranslated = 30;
    constexpr std::size_t kValueTextWidth = 8;
    SCOPED_TRACE(id);
    EXPECT_FALSE(french[id].empty());
    EXPECT_EQ(PlaceholdersOf(text), PlaceholdersOf(french[id]));
    EXPECT_TRUE(text.size() <= kLongestUntranslated || text != french[id]) << "is not translated";
    const bool isPadded = text.size() == kValueTextWidth && text.front() == L' ';
    EXPECT_TRUE(!isPadded || french[id].size() == kValueTextWidth) << "changes its width";
  }
}

}  // namespace
}  // namespace orv::sim
