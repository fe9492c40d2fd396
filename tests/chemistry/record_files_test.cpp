// The record-to-file index the lint command uses to point problems at their files.
#include "reactions/chemistry/record_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace bench::chem {
namespace {

void Write(const std::filesystem::path& path, const char* text) {
    std::filesystem::create_directories(path.parent_path());
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    std::fclose(f);
}

TEST(RecordFilesTest, MapsEachRecordToItsFileRelativeToTheFolder) {
    const auto dir = std::filesystem::temp_directory_path() / "bench_record_files_test";
    std::filesystem::remove_all(dir);
    Write(dir / "chemicals" / "acids.json", R"({"chemicals": [{"name": "HCl"}], "looks": [{"name": "HCl"}]})");
    Write(dir / "reactions.json",
          R"({"reactions": [{"name": "Zn in HCl"}], "controller": {"nilReaction": "None"}})");
    Write(dir / "broken.json", R"({"chemicals": [)");

    const RecordFiles files = IndexRecordFiles(dir.string());
    EXPECT_EQ(files.Of("chemicals", "HCl"), "chemicals/acids.json");
    EXPECT_EQ(files.Of("looks", "HCl"), "chemicals/acids.json");
    EXPECT_EQ(files.Of("reactions", "Zn in HCl"), "reactions.json");
    EXPECT_EQ(files.controllerFile, "reactions.json");
    EXPECT_EQ(files.Of("reactions", "HCl"), "");
    EXPECT_EQ(files.Of("sprites", "HCl"), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bench::chem
