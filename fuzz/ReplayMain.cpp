// Runs a fuzz target over stored inputs without libFuzzer, as an ordinary test: every file of each
// folder named on the command line (and each file named itself), in name order. A crash, a sanitizer
// report or an exception that leaves the target ends the process with a failure; the input's name is
// written before it runs, so the output names the input at fault. Nothing to run is a failure too.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const fs::path named(argv[i]);
    if (fs::is_directory(named)) {
      for (const auto& entry : fs::directory_iterator(named))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    } else {
      inputs.push_back(named);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty()) {
    std::cerr << "no inputs to run\n";
    return 1;
  }

  double slowest = 0;
  for (const auto& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << "cannot read " << path.string() << "\n";
      return 1;
    }
    const std::vector<char> text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A buffer of exactly the input's size, so that a sanitizer build sees a read past its end.
    const auto bytes = std::make_unique<std::uint8_t[]>(text.size());
    std::copy(text.begin(), text.end(), bytes.get());
    std::cout << path.filename().string() << std::flush;
    const auto start = std::chrono::steady_clock::now();
    LLVMFuzzerTestOneInput(bytes.get(), text.size());
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    slowest = std::max(slowest, took.count());
    std::cout << " " << took.count() << " ms\n";
  }
  std::cout << inputs.size() << " inputs, the slowest " << slowest << " ms\n";
  return 0;
}
