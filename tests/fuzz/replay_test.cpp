#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "base/atomic_file.h"
#include "fuzz/target.h"

namespace piecemeal::fuzz {
namespace {

namespace fs = std::filesystem;

/// Runs the seeds of a fuzz target, and the inputs with which it once found a fault.
void Replay(const char* _folder, const std::unique_ptr<Target>& _target) {
  const std::set<fs::path> files(fs::directory_iterator(fs::path(INPUTS_FOLDER) / _folder), {});
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    EXPECT_NO_THROW(_target->Run(ReadWholeFile(file).value())) << file;
  }
}

TEST(KeptInputs, AppEvents) { Replay("app_events", AppEvents()); }
TEST(KeptInputs, GameCommands) { Replay("game_commands", GameCommands()); }
TEST(KeptInputs, SavedState) { Replay("saved_state", SavedState()); }
TEST(KeptInputs, VoicePackets) { Replay("voice_packets", VoicePackets()); }
TEST(KeptInputs, WebRequests) { Replay("web_requests", WebRequests()); }

}  // namespace
}  // namespace piecemeal::fuzz
