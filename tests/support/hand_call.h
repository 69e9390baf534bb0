// A call with its registers and stack laid out by hand. A C++ caller built by the library's own
// compiler would agree with it even on a wrong convention.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace unorm16_rgba::test {

inline constexpr bool kIs64Bit = sizeof(void*) == 8;

// Loaded before the call and stored after it. hand_call.S knows these offsets.
struct Machine {
  std::array<std::array<float, 8>, 8> vectors;  // 0
  uintptr_t avx;                                // 256, then a word each
  uintptr_t function;
  uintptr_t stack_pointer;
  uintptr_t result;
  std::array<uintptr_t, 6> integers;
};

extern "C" void run_machine(Machine* machine);

class HandCall {
 public:
  template <class Function>
  HandCall(Function* function, bool avx) {
    for (auto& vector : machine_.vectors) vector.fill(-1234.5F);
    machine_.avx = avx ? 1 : 0;
    machine_.function = reinterpret_cast<uintptr_t>(function);
    stack_.fill(kPaint);
  }

  // x86-64 has six registers for integers and pointers, 32-bit x86 none.
  HandCall& integer(uintptr_t value) {
    if (!kIs64Bit || integers_ == 6) return push(&value, sizeof value, sizeof value);
    machine_.integers[integers_++] = value;
    return *this;
  }
  HandCall& pointer(const void* value) { return integer(reinterpret_cast<uintptr_t>(value)); }

  // x86-64 has eight registers for vectors, 32-bit x86 four.
  HandCall& vector(const void* lanes, size_t bytes = 16) {
    if (vectors_ == (kIs64Bit ? 8 : 4)) return push(lanes, bytes, 16);
    std::memcpy(&machine_.vectors[vectors_++], lanes, bytes);
    return *this;
  }

  // Without AVX eight floats go on the stack in x86-64, and as two vectors in 32-bit x86.
  HandCall& wide_vector(const float* lanes) {
    if (machine_.avx != 0) return vector(lanes, 32);
    return kIs64Bit ? push(lanes, 32, 16) : vector(lanes).vector(lanes + 4);
  }

  void run() {
    machine_.stack_pointer = arguments();
    run_machine(&machine_);
  }

  uintptr_t result() const { return machine_.result; }
  uintptr_t bytes_popped() const { return machine_.stack_pointer - arguments(); }
  const auto& vectors() const { return machine_.vectors; }

  // From two 32-byte registers, or from four 16-byte ones.
  std::array<float, 16> sixteen_floats() const {
    const size_t width = machine_.avx != 0 ? 8 : 4;
    std::array<float, 16> floats;
    for (size_t i = 0; i < 16; ++i) floats[i] = machine_.vectors[i / width][i % width];
    return floats;
  }

  size_t stack_used() const {
    const auto* deepest =
        std::find_if(stack_.begin(), stack_.end(), [](uint8_t b) { return b != kPaint; });
    return kArguments - static_cast<size_t>(deepest - stack_.begin());
  }

 private:
  static constexpr uint8_t kPaint = 0xA5;
  static constexpr size_t kArguments = 0x10000 + 16;  // aligned as little as a caller may

  uintptr_t arguments() const { return reinterpret_cast<uintptr_t>(&stack_[kArguments]); }

  HandCall& push(const void* value, size_t bytes, size_t alignment) {
    pushed_ = (pushed_ + alignment - 1) / alignment * alignment;
    std::memcpy(&stack_[kArguments + pushed_], value, bytes);
    pushed_ += bytes;
    return *this;
  }

  Machine machine_{};
  size_t integers_ = 0;
  size_t vectors_ = 0;
  size_t pushed_ = 0;
  alignas(32) std::array<uint8_t, kArguments + 256> stack_;
};

}  // namespace unorm16_rgba::test
