// Every slot of the six tables, by the name that the library's symbol table gives its address.
#include <dlfcn.h>
#include <link.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/support/fixture.h"

namespace unorm16_rgba::test {
namespace {

// The local functions of the library, by their offset in it.
const std::multimap<uintptr_t, std::string>& local_functions() {
  // Built once and kept, since every lookup needs it. The names come from the file on disk because
  // the loader does not map the symbol table that lists local functions, so dladdr cannot give
  // them. In a stripped library the map stays empty and name_at finds nothing.
  static const auto functions = [] {
    std::ostringstream bytes;
    bytes << std::ifstream(UNORM16_LIBRARY, std::ios::binary).rdbuf();
    const std::string file = bytes.str();
    const auto* header = reinterpret_cast<const ElfW(Ehdr)*>(file.data());
    const std::span sections(reinterpret_cast<const ElfW(Shdr)*>(&file[header->e_shoff]),
                             header->e_shnum);
    std::multimap<uintptr_t, std::string> found;
    for (const auto& section : sections) {
      if (section.sh_type != SHT_SYMTAB) continue;
      for (const auto& symbol :
           std::span(reinterpret_cast<const ElfW(Sym)*>(&file[section.sh_offset]),
                     section.sh_size / sizeof(ElfW(Sym)))) {
        if (symbol.st_info != ELF32_ST_INFO(STB_LOCAL, STT_FUNC)) continue;
        // sh_link is the index of the string table that goes with this symbol table. The name is
        // copied into the map, which outlives the file's bytes.
        found.emplace(symbol.st_value, &file[sections[section.sh_link].sh_offset + symbol.st_name]);
      }
    }
    return found;
  }();
  return functions;
}

// Two names at one address would both show.
std::string name_at(Slot slot) {
  Dl_info library;
  dladdr(reinterpret_cast<void*>(slot), &library);
  // st_value counts from the library's load address, so that is taken off the slot first. A slot
  // that points into the middle of a function matches nothing and gives an empty name.
  const auto [first, last] = local_functions().equal_range(
      reinterpret_cast<uintptr_t>(slot) - reinterpret_cast<uintptr_t>(library.dli_fbase));
  std::string names;
  for (auto it = first; it != last; ++it) names += it->second;
  return names;
}

const std::string kTrap = "__illegal_sampler_mode__";

// Says why a sampler index must trap, or returns an empty string if it is valid. The index holds
// the address mode in bits 0 to 2, normalized coordinates in bit 3, the filter in bits 4 and 5 and
// the mip mode in bits 6 and 7. Index 26 is 16 + 8 + 2: linear, normalized, clamp to edge.
std::string trap_reason(const std::string& kind, size_t sampler) {
  const size_t address = sampler % 8;
  const bool normalized = sampler / 8 % 2 == 1;
  const size_t filter = sampler / 16 % 4;
  const bool integer_point = kind[1] == 'i';
  // Several rules can apply and the first one names the trap, so their order matters. For kind fi,
  // sampler 19 is linear with address mode 3, and the address rule wins over the filter rule.
  const std::vector<std::pair<bool, std::string>> rules = {
      {sampler / 64 == 1, "linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0"},
      {sampler / 64 == 2, "anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0"},
      {sampler / 64 == 3, "unknown_mip_mode"},
      {filter == 2, "anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0"},
      {filter == 3, "unknown_filter_mode"},
      {address > 4, "unknown_address_mode"},
      {integer_point && address == 3, "integer_coords_may_not_use_clamp_repeat"},
      {integer_point && address == 4, "integer_coords_may_not_use_clamp_mirrored_repeat"},
      {integer_point && normalized, "integer_coords_may_not_use_normalized_coords"},
      {integer_point && filter == 1, "integer_coords_must_use_nearest_filter_mode"},
      {kind != "ff" && filter == 1, "read_imagei_and_read_imageu_must_use_nearest_filter_mode"},
      {!normalized && address == 3, "clamp_repeat_must_use_normalized_coords"},
      {!normalized && address == 4, "clamp_mirrored_repeat_must_use_normalized_coords"},
  };
  for (const auto& [applies, reason] : rules) {
    if (applies) return reason;
  }
  return "";
}

std::string name_in_block(std::string block, size_t sampler, const std::string& suffix) {
  const std::string kind = block.substr(block.size() - 2);
  if (const std::string reason = trap_reason(kind, sampler); !reason.empty()) return kTrap + reason;
  // A 1D read shares the 2D entry point except at samplers 17 and 25, which are linear with
  // address mode 1. The digit is the sixth character, also in read_1d_arr_ff.
  if (block.starts_with("read_1d") && sampler != 17 && sampler != 25) block[5] = '2';
  // Integer coordinates allow only unnormalized, nearest reads, as the others have returned as
  // traps, so their names carry neither word.
  if (kind[1] == 'f') {
    block += sampler / 8 % 2 == 1 ? "_normalized" : "_unnormalized";
    block += sampler / 16 == 1 ? "_linear" : "_nearest";
  }
  constexpr std::array kModes = {"_none", "", "_edge", "_repeat", "_mirrored_repeat"};
  return "__" + block + "_clamp" + kModes[sampler % 8] + suffix;
}

// The regions follow each other without gaps: 256 slots for a read, one for anything else.
std::vector<std::string> names_of_regions(const std::string& regions, const std::string& suffix) {
  std::vector<std::string> names;
  std::istringstream words(regions);
  for (std::string region; words >> region;) {
    if (region.starts_with("read")) {
      for (size_t s = 0; s < 256; ++s) names.push_back(name_in_block(region, s, suffix));
    } else {
      if (region.starts_with("write")) region += "_clamp_none";
      names.push_back("__" + region.append(suffix));
    }
  }
  return names;
}

void expect_names(std::span<const Slot> table, const std::vector<std::string>& names) {
  ASSERT_EQ(table.size(), names.size());
  std::map<Slot, std::string> known;
  for (size_t slot = 0; slot < table.size(); ++slot) {
    // Many slots share one trap, so an address is looked up once and its name kept.
    if (!known.contains(table[slot])) known[table[slot]] = name_at(table[slot]);
    ASSERT_EQ(known[table[slot]], names[slot]) << "slot " << slot;
  }
}

std::set<Slot> traps_in(std::span<const Slot> table) {
  std::set<Slot> traps(table.begin(), table.end());
  std::erase_if(traps, [](Slot slot) { return !name_at(slot).starts_with(kTrap); });
  return traps;
}

class Table : public VariantTest {
 protected:
  std::string suffix_ = "_unorm16_rgba_" + host::name_of(GetParam());
};

// The regions stand in slot order, and the sizes must match too: four reads of 256 slots and three
// writes make 1027 slots in the plain table.
TEST_P(Table, EverySlotHoldsItsEntryPointOrItsTrap) {
  expect_names(*tables().plain,
               names_of_regions("read4_2d_ff read4_3d_ff write4_2d_fi read_array_2d_ff "
                                "write_array_2d_fi read8_2d_ff write8_2d_fi",
                                suffix_));
  expect_names(*tables().transposed,
               names_of_regions(
                   "read_1d_ff read_2d_fi read_2d_ff read4_2d_ff read_3d_fi read_3d_ff read4_3d_ff "
                   "read_1d_arr_ff read_2d_arr_fi read_2d_arr_ff write_2d_fi write4_2d_fi "
                   "write_3d_fi read_array_2d_ff write_array_2d_fi "
                   "read_2d_ii read_2d_if read_3d_ii read_3d_if read_2d_arr_ii read_2d_arr_if "
                   "write_2d_ii write_3d_ii "
                   "read_2d_ui read_2d_uf read_3d_ui read_3d_uf read_2d_arr_ui read_2d_arr_uf "
                   "write_2d_ui write_3d_ui "
                   "convert_pixel read8_2d_ff write8_2d_fi write8_array_2d_fi",
                   "_transposed" + suffix_));
}

// The plain edge span calls a single-pixel read that the plain table has no slot for.
TEST_P(Table, OnlyOneEntryPointStandsInNoSlot) {
  std::set<std::string> in_tables;
  for (const std::span<const Slot> table :
       {std::span<const Slot>(*tables().plain), std::span<const Slot>(*tables().transposed)}) {
    for (const Slot slot : table) in_tables.insert(name_at(slot));
  }
  std::set<std::string> in_no_table;
  for (const auto& [offset, name] : local_functions()) {
    // Entry points end in the variant's suffix and traps do not, so traps and helpers stay out of
    // the comparison. Transposed names end in it as well.
    if (name.ends_with(suffix_) && !in_tables.contains(name)) in_no_table.insert(name);
  }
  EXPECT_EQ(in_no_table,
            std::set<std::string>{"__read_2d_ff_unnormalized_linear_clamp_edge" + suffix_});
}

TEST_P(Table, EachTableHasItsOwnTrapsAndTheyStopTheProgram) {
  // Each trap kills a child process, which inherits this limit and so leaves no core file.
  const rlimit no_core_files{};
  setrlimit(RLIMIT_CORE, &no_core_files);
  std::set<Slot> traps = traps_in(*tables().plain);
  traps.merge(traps_in(*tables().transposed));
  // The plain table has only ff reads, which reach 8 of the 13 reasons, while the transposed table
  // reaches them all. If the two shared a trap, the merged set would be smaller than 21.
  EXPECT_EQ(traps.size(), 8U + 13U);
  for (const Slot trap : traps) {
    EXPECT_EXIT(trap(), testing::KilledBySignal(SIGILL), "") << name_at(trap);
  }
}

FOR_EVERY_VARIANT(Table);

}  // namespace
}  // namespace unorm16_rgba::test
