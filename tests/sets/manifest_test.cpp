// manifest.json and manifest.csv: what is written reads back as it was, and
// a damaged manifest is refused with the entry and what was expected.
#include "model/errors.hpp"
#include "sets/manifest.hpp"
#include "sets/sha256.hpp"

#include <gtest/gtest.h>

namespace lrp::sets {

namespace {

// Holds values that are easy to lose in writing: a negative seed, the largest seed, a file name
// with quotes and a comma, and a quantity beyond 32 bits. The JSON and CSV tests share it, so a
// change here also changes the CSV text expected below.
Manifest sampleManifest() {
    Manifest m;
    m.programVersion = "lrpcity-cli 0.1 (git abc)";
    m.commandLine = "lrpcity-cli generate --seeds 1..2 -o 'my set'";
    m.failed = {{123456833, "grosse connerie sur le hubs: Erreur"}};
    ManifestRow row{"city-1.dat", -1, {0, 1, 2, 3, 4, 5, 6, 20}, {}, std::string(64, 'a')};
    // Filled by position, in the order the CSV columns appear: 5406 is the total quantity,
    // followed by 2 depots.
    row.stats = {47, 142, 42, 70, 22, 5406, 2, 6553, 1832, 1113};
    m.rows.push_back(row);
    // push_back copied the first row, so the second differs from it only in file, seed and total
    // quantity.
    row.file = "a \"quoted\", name.dat";
    row.seed = INT32_MAX;
    row.stats.totalQuantity = int64_t{1} << 40;
    m.rows.push_back(row);
    return m;
}

// The text goes into the array unchecked, so a case can pass something that is no object, or two
// entries joined by a comma.
std::string withInstance(const std::string& instance) {
    return R"({"format":"lrpcity-manifest","format_version":1,"program_version":"v",)"
           R"("command_line":"c","instances":[)" +
           instance + "]}";
}

// A row the reader accepts. The damage cases search it for exact pieces such as "seed":1, so its
// spelling and spacing must stay in step with them.
const char* kGoodInstance =
    R"({"file":"a.dat","seed":1,"sliders":[10,10,10,10,10,10,10,10],"nodes":4,"arcs":8,)"
    R"("one_way_streets":0,"required_sides":0,"task_nodes":1,"total_quantity":5,"depots":1,)"
    R"("total_depot_capacity":9,"vehicle_capacity":3,"vehicle_cost":2,)"
    R"("sha256":"0000000000000000000000000000000000000000000000000000000000000000"})";

// Changes the first occurrence only. If the piece is absent, find gives npos and
// std::string::replace throws out_of_range, so an outdated case fails instead of testing undamaged
// text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

} // namespace

TEST(Manifest, JsonReadsBackWhatWasWritten) {
    const Manifest m = sampleManifest();
    EXPECT_EQ(parseManifestJson(formatManifestJson(m), "m.json"), m);
    Manifest merged = m;
    // The merge sources stand alone here, with no rows or failures. The 10 has no rows to match
    // and still reads back, so the reader does not compare the two.
    merged.mergedFrom = {{"v1", "c1", 10}, {"v2", "c2", 0}};
    merged.failed.clear();
    merged.rows.clear();
    EXPECT_EQ(parseManifestJson(formatManifestJson(merged), "m.json"), merged);
    // Shows that the hand-written text is accepted as it stands; the refusals tested further down
    // therefore come from the damage.
    EXPECT_EQ(parseManifestJson(withInstance(kGoodInstance), "m.json").rows.size(), 1u);
    Manifest bounded = m;
    // The bounds entry is optional: the manifests above read back equal without it, this one with
    // it.
    bounded.bounds = ListedFile{"bounds.json", std::string(64, 'f')};
    EXPECT_EQ(parseManifestJson(formatManifestJson(bounded), "m.json"), bounded);
}

TEST(Manifest, CsvQuotesWhatNeedsIt) {
    const std::string csv = formatManifestCsv(sampleManifest());
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "# program: lrpcity-cli 0.1 (git abc)");
    EXPECT_NE(csv.find("\ncity-1.dat,-1,\"0,1,2,3,4,5,6,20\",47,142,42,70,22,5406,2,6553,1832,"
                       "1113,aaaa"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\n\"a \"\"quoted\"\", name.dat\",2147483647,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",1099511627776,"), std::string::npos);
}

TEST(Manifest, DamagedManifestsAreRefusedSayingWhere) {
    const std::string good = withInstance(kGoodInstance);
    struct Case {
        std::string text;
        const char* message;
    };
    // Most cases spoil one thing in a good manifest and give a piece of the message that must name
    // it. Several sit just past a limit: seed 2147483648 is one above INT32_MAX, slider 21 one
    // above the 20 accepted in the sample, and 18446744073709551615 does not fit a signed 64-bit
    // quantity. The name ".." holds no slash but is refused with the same message.
    const Case cases[] = {
        {"", "the text: expected JSON"},
        {"[1]", "the document: expected a JSON object"},
        {replaced(good, "lrpcity-manifest", "other"), "\"format\": expected \"lrpcity-manifest\""},
        {replaced(good, "\"format_version\":1", "\"format_version\":2"), "format_version"},
        {replaced(good, ",\"instances\":[", ",\"x\":["), "a member \"instances\""},
        {withInstance("3"), "instance 1: expected an object"},
        {withInstance(std::string(kGoodInstance) + ",{}"),
         "instance 2: expected a member \"file\""},
        {withInstance(replaced(kGoodInstance, "\"a.dat\"", "\"../a.dat\"")), "without '/'"},
        {withInstance(replaced(kGoodInstance, "\"a.dat\"", "\"..\"")), "without '/'"},
        {withInstance(replaced(kGoodInstance, "\"seed\":1", "\"seed\":2147483648")), "\"seed\""},
        {withInstance(replaced(kGoodInstance, "\"seed\":1", "\"seed\":1.5")), "\"seed\""},
        {withInstance(replaced(kGoodInstance, "\"nodes\":4", "\"nodes\":-4")), "\"nodes\""},
        {withInstance(replaced(kGoodInstance, "\"total_quantity\":5",
                               "\"total_quantity\":18446744073709551615")),
         "\"total_quantity\""},
        {withInstance(replaced(kGoodInstance, "10,10,10,10,10,10,10,10", "10,10")), "\"sliders\""},
        {withInstance(
             replaced(kGoodInstance, "10,10,10,10,10,10,10,10", "10,10,10,10,10,10,10,21")),
         "\"sliders\""},
        {withInstance(replaced(kGoodInstance, "\"0000", "\"A000")), "\"sha256\""},
        {replaced(good, "\"instances\"", "\"failed_seeds\":[{\"seed\":\"x\"}],\"instances\""),
         "failed seed 1: expected \"seed\""},
        // The bounds table is used only under the SHA-256 the manifest gives.
        {replaced(good, "\"instances\"", "\"bounds\":{\"file\":\"bounds.json\"},\"instances\""),
         "\"bounds\": expected a member \"sha256\""},
        {replaced(good, "\"instances\"",
                  "\"bounds\":{\"file\":\"bounds.json\",\"sha256\":\"00\"},\"instances\""),
         "\"bounds\": expected \"sha256\" to be 64"},
        {replaced(good, "\"instances\"",
                  "\"bounds\":{\"file\":\"../b\",\"sha256\":\"" + std::string(64, '0') +
                      "\"},\"instances\""),
         "\"bounds\": expected \"file\" to be a file name without '/'"},
        {replaced(good, "\"instances\"", "\"bounds\":\"bounds.json\",\"instances\""), "\"bounds\""},
        // Two lists of instances: neither is taken, nor two seeds for one file.
        {replaced(good, "\"instances\"", "\"instances\":[],\"instances\""),
         "the key \"instances\" is given twice in one object"},
        {withInstance(replaced(kGoodInstance, "\"seed\":1", "\"seed\":1,\"seed\":2")),
         "the key \"seed\" is given twice in one object"},
    };
    for (const Case& c : cases) {
        try {
            parseManifestJson(c.text, "part/manifest.json");
            // A failure is recorded without leaving the loop, so the remaining cases still run. An
            // exception of another type is not caught and fails the test.
            ADD_FAILURE() << c.text;
        } catch (const InputOutputError& error) {
            const std::string what = error.what();
            // rfind from position 0 is a prefix test: the message must open with the name passed
            // to the parser.
            EXPECT_EQ(what.rfind("part/manifest.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

// The inputs differ in how they fill SHA-256's 64-byte blocks: none, part of one, and 1000000 / 64
// = 15625 full blocks, after which the padding needs a block of its own.
TEST(Manifest, Sha256KnownDigests) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// A space calls for single quotes, an inner apostrophe closes them, is escaped and reopens them,
// and an empty argument becomes '' so that it is not lost. The array has no closing null pointer,
// so the count 7 must bound the walk.
TEST(Manifest, CommandLineQuotedForTheShell) {
    const char* argv[] = {"lrpcity-cli",    "generate",   "-o", "my set",
                          "--name-pattern", "it's{seed}", ""};
    EXPECT_EQ(commandLineText(7, argv),
              "lrpcity-cli generate -o 'my set' --name-pattern 'it'\\''s{seed}' ''");
}

} // namespace lrp::sets
