// Loading content given in memory: it gives the catalogue the folder loader gives on the same
// files, reports broken files by their paths as the folder loader does, and holds paths to
// the folder's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content_folder.h"
#include "reactions/content/catalogue_loader.h"
#include "reactions/content/content_files.h"

namespace bench {
namespace {

using content_test::Listing;
using content_test::ValidCatalogueFiles;

// Every file of a folder as the page would be given it.
std::vector<ContentFile> FilesOf(const std::string& folder) {
    std::vector<ContentProblem> problems;
    content::ProblemSink sink(problems);
    std::vector<std::string> paths;
    EXPECT_TRUE(content::ListContentFiles(folder, paths, sink)) << Listing(problems);
    std::vector<ContentFile> files;
    for (const std::string& path : paths) {
        ContentFile file{path, ""};
        EXPECT_TRUE(content::ReadContentFile(folder, path, file.text, sink)) << Listing(problems);
        files.push_back(std::move(file));
    }
    return files;
}

std::vector<ContentFile> ValidFiles() {
    std::vector<ContentFile> files;
    for (const auto& [path, text] : ValidCatalogueFiles()) files.push_back({path, text});
    return files;
}

template <class Records>
std::vector<std::string> Names(const Records& records) {
    std::vector<std::string> names;
    for (const auto& r : records) names.push_back(r.name);
    return names;
}

std::vector<std::string> ReactionNames(const Catalogue& c) {
    std::vector<std::string> names;
    for (const ReactionCassette* r : c.reactions) names.push_back(r->name);
    return names;
}

bool AnyIn(const std::vector<ContentProblem>& problems, const std::string& file, const std::string& fragment) {
    for (const ContentProblem& p : problems)
        if (p.file == file && p.message.find(fragment) != std::string::npos) return true;
    return false;
}

TEST(MemoryLoader, GivesTheShippedCatalogueAsTheFolderLoaderDoes) {
    const std::string folder = std::string(BENCH_SOURCE_DIR) + "/content";
    Catalogue fromFolder, fromMemory;
    std::vector<ContentProblem> problems;
    ASSERT_TRUE(LoadCatalogue(folder, fromFolder, problems)) << Listing(problems);
    const std::vector<ContentFile> files = FilesOf(folder);
    ASSERT_GT(files.size(), 1u);
    ASSERT_TRUE(LoadCatalogueFromFiles(files, fromMemory, problems)) << Listing(problems);
    EXPECT_TRUE(problems.empty());

    EXPECT_EQ(Names(fromMemory.chemicals), Names(fromFolder.chemicals));
    EXPECT_EQ(Names(fromMemory.reactionRecords), Names(fromFolder.reactionRecords));
    EXPECT_EQ(Names(fromMemory.looks), Names(fromFolder.looks));
    EXPECT_EQ(Names(fromMemory.sprites), Names(fromFolder.sprites));
    EXPECT_EQ(ReactionNames(fromMemory), ReactionNames(fromFolder));
    EXPECT_EQ(fromMemory.nonReacting.size(), fromFolder.nonReacting.size());
    ASSERT_NE(fromMemory.nilReaction, nullptr);
    EXPECT_EQ(fromMemory.nilReaction->name, fromFolder.nilReaction->name);
    const ReactionCassette* r = fromMemory.FindReaction("NaOH into HCl");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->dropper, fromMemory.FindChemical("NaOH"));
    EXPECT_EQ(r->mainReactant, fromMemory.FindChemical("HCl"));
}

TEST(MemoryLoader, ReadsFilesInPathOrderWhateverOrderTheyAreGiven) {
    std::vector<ContentFile> files = ValidFiles();
    Catalogue sorted, reversed;
    std::vector<ContentProblem> problems;
    ASSERT_TRUE(LoadCatalogueFromFiles(files, sorted, problems)) << Listing(problems);
    std::reverse(files.begin(), files.end());
    ASSERT_TRUE(LoadCatalogueFromFiles(files, reversed, problems)) << Listing(problems);
    EXPECT_EQ(Names(reversed.chemicals), Names(sorted.chemicals));
    EXPECT_EQ(Names(reversed.reactionRecords), Names(sorted.reactionRecords));
}

TEST(MemoryLoader, ReportsABrokenFileByItsPathAndLeavesTheCatalogueEmpty) {
    std::vector<ContentFile> files = ValidFiles();
    files.push_back({"extra/broken.json", "{\"chemicals\": ["});
    Catalogue catalogue;
    std::vector<ContentProblem> problems;
    EXPECT_FALSE(LoadCatalogueFromFiles(files, catalogue, problems));
    ASSERT_FALSE(problems.empty());
    for (const ContentProblem& p : problems) EXPECT_EQ(p.file, "extra/broken.json") << p.ToString();
    EXPECT_TRUE(catalogue.chemicals.empty());
    EXPECT_EQ(catalogue.nilReaction, nullptr);
}

TEST(MemoryLoader, ReportsTheSameProblemsAsTheFolderLoader) {
    auto texts = ValidCatalogueFiles();
    std::string& chemicals = texts["chemicals.json"];
    chemicals.replace(chemicals.find("\"density\": 1.18"), 15, "\"density\": \"x\"");
    texts["more/reactions.json"] = "{\"reactions\": [{\"name\": \"x\", \"dropper\": \"Nothing\"}]}";
    content_test::ContentFolder folder;
    content_test::WriteAll(folder, texts);
    Catalogue catalogue;
    std::vector<ContentProblem> onDisk, inMemory;
    EXPECT_FALSE(LoadCatalogue(folder.path(), catalogue, onDisk));
    EXPECT_FALSE(LoadCatalogueFromFiles(FilesOf(folder.path()), catalogue, inMemory));
    ASSERT_GE(onDisk.size(), 2u);
    EXPECT_EQ(Listing(inMemory), Listing(onDisk));
}

TEST(MemoryLoader, RefusesPathsOutsideTheFolderAndPathsGivenTwice) {
    for (const std::string path : {"../up.json", "/root.json", "a//b.json", "a\\b.json", ""}) {
        std::vector<ContentFile> files = ValidFiles();
        files.push_back({path, "{}"});
        Catalogue catalogue;
        std::vector<ContentProblem> problems;
        EXPECT_FALSE(LoadCatalogueFromFiles(files, catalogue, problems)) << path;
        EXPECT_TRUE(AnyIn(problems, path, "inside the content folder")) << path << "\n" << Listing(problems);
    }
    std::vector<ContentFile> files = ValidFiles();
    files.push_back(files.front());
    Catalogue catalogue;
    std::vector<ContentProblem> problems;
    EXPECT_FALSE(LoadCatalogueFromFiles(files, catalogue, problems));
    EXPECT_TRUE(AnyIn(problems, files.front().path, "given twice")) << Listing(problems);
}

TEST(MemoryLoader, SkipsHiddenFilesAndReadsOnlyJsonAsRecords) {
    std::vector<ContentFile> files = ValidFiles();
    files.push_back({".hidden/broken.json", "{"});
    files.push_back({"notes.txt", "{"});
    Catalogue catalogue;
    std::vector<ContentProblem> problems;
    EXPECT_TRUE(LoadCatalogueFromFiles(files, catalogue, problems)) << Listing(problems);
    EXPECT_NE(catalogue.FindChemical("HCl"), nullptr);
}

TEST(MemoryLoader, HoldsFilesToTheSizeLimit) {
    std::vector<ContentFile> files = ValidFiles();
    files.push_back({"big.json", std::string(4u * 1024u * 1024u + 1u, ' ')});
    Catalogue catalogue;
    std::vector<ContentProblem> problems;
    EXPECT_FALSE(LoadCatalogueFromFiles(files, catalogue, problems));
    EXPECT_TRUE(AnyIn(problems, "big.json", "larger than")) << Listing(problems);
}

}  // namespace
}  // namespace bench
