// Zip extraction: archives made by the zip tool unpack; crafted hostile or damaged archives are
// refused without leaving anything outside the destination or any partial file inside it.
#include "KitewingSuite/Kitewing/KitewingCplus/modules/zip/KWZipUtil.h"
#include "platform/os/os.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Unpacks archives into a new temporary folder for each test that uses the fixture, then compares
// the resulting tree and file contents. Ordinary archives come from the zip command; minizip
// writes those whose names, sizes or checksums have to be chosen freely. The destination lies
// inside the test's root folder, so a listing of the root also shows files that land beside the
// destination. Reading a file that cannot be opened gives empty text, so a missing file differs
// from the non-empty content expected of it.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const fs::path& path, const std::string& data) {
  // An ofstream does not create folders, so without this the write would silently produce nothing.
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << data;
}

// Every path below root, relative to it.
std::set<std::string> listTree(const fs::path& root) {
  std::set<std::string> out;
  // Lets a test list a destination that was never created; the iterator would throw on it.
  if (!fs::exists(root)) return out;
  for (auto& e : fs::recursive_directory_iterator(root)) {
    // The slash keeps a folder from comparing equal to a file of the same name.
    out.insert(fs::relative(e.path(), root).generic_string() + (e.is_directory() ? "/" : ""));
  }
  return out;
}

std::string rawDeflate(const std::string& data) {
  z_stream zs{};
  // Negative window bits produce raw deflate data without the zlib header and trailer, which is
  // how zip stores it.
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst-case size, so a single call with Z_FINISH is enough; the string
  // is cut to the real length afterwards.
  std::string out(deflateBound(&zs, data.size()), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

uLong crcOf(const std::string& data) {
  return crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.data()),
               static_cast<uInt>(data.size()));
}

// One entry of a crafted archive. Raw entries are written as given, with the recorded size and
// CRC chosen by the test, so damaged entries can be made.
struct CraftedEntry {
  std::string name;
  std::string data;
  bool raw = false;
  // Z_DEFLATED, or 0 for an entry stored without compression.
  int method = Z_DEFLATED;
  // Read only for raw entries; for the others minizip works out size and CRC itself.
  uLong recordedSize = 0;
  uLong recordedCrc = 0;
};

// ASSERT macros leave a function with a plain return, so this has to return void. A failure ends
// only this helper, and the calling test goes on.
void writeCraftedZip(const fs::path& path, const std::vector<CraftedEntry>& entries) {
  zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zf, nullptr);
  for (const CraftedEntry& e : entries) {
    zip_fileinfo zi{};
    ASSERT_EQ(zipOpenNewFileInZip2(zf, e.name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr,
                                   e.method, Z_DEFAULT_COMPRESSION, e.raw ? 1 : 0),
              ZIP_OK);
    // Folder entries carry no data and are just opened and closed.
    if (!e.data.empty()) {
      ASSERT_EQ(zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size())),
                ZIP_OK);
    }
    if (e.raw) {
      // In raw mode minizip never sees the unpacked data, so the size and CRC must be handed in. A
      // false value here is what makes an entry damaged.
      ASSERT_EQ(zipCloseFileInZipRaw(zf, e.recordedSize, e.recordedCrc), ZIP_OK);
    } else {
      ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
  }
  ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

class ZipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's inside this string, so root_ can be set only after the call.
    std::string tmpl = (fs::temp_directory_path() / "kwzip.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    // Not created here, so unpacking has to make it. Two levels below the root, names that climb
    // one or two folders still end inside root_, where listTree finds them and TearDown removes
    // them.
    dest_ = root_ / "out" / "dest";
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string destArg() const { return dest_.string() + "/"; }

  // Runs the zip tool in folder src, archiving its contents into archive.
  void zipTool(const fs::path& src, const fs::path& archive, const std::string& flags) {
    // Changing into src first makes the entry names relative to it.
    std::string cmd = "cd '" + src.string() + "' && zip -q " + flags + " '" + archive.string() +
                      "' . > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }

  fs::path root_;
  fs::path dest_;
};

TEST_F(ZipTest, ToolArchiveWithFoldersAndNestedFilesUnpacks) {
  fs::path src = root_ / "src";
  writeFile(src / "top.txt", "top");
  writeFile(src / "x" / "y.txt", "hello");
  // 20004 bytes starting with a NUL, so handling the content as a C string would lose all of it.
  writeFile(src / "x" / "z" / "w.bin", std::string("\0\1\2\3", 4) + std::string(20000, 'q'));
  fs::create_directories(src / "empty");
  fs::path archive = root_ / "a.zip";
  zipTool(src, archive, "-r");

  ASSERT_TRUE(KWZipUtil::unzipFileAtPath(archive.string(), destArg(), false));
  // The listing includes "empty/", so a folder without files must be unpacked too.
  EXPECT_EQ(listTree(dest_), listTree(src));
  EXPECT_EQ(readFile(dest_ / "x" / "y.txt"), "hello");
  EXPECT_EQ(readFile(dest_ / "x" / "z" / "w.bin"), readFile(src / "x" / "z" / "w.bin"));
}

TEST_F(ZipTest, NestedFilesWithoutFolderEntriesGetTheirFolders) {
  fs::path src = root_ / "src";
  writeFile(src / "x" / "y.txt", "y");
  writeFile(src / "p" / "q" / "r.txt", "r");
  fs::path archive = root_ / "nodirs.zip";
  // -D leaves out folder entries, so "p/q/" has to be created from the name "p/q/r.txt" alone.
  zipTool(src, archive, "-r -D");

  ASSERT_TRUE(KWZipUtil::unzipFileAtPath(archive.string(), destArg(), false));
  EXPECT_EQ(readFile(dest_ / "x" / "y.txt"), "y");
  EXPECT_EQ(readFile(dest_ / "p" / "q" / "r.txt"), "r");
}

TEST_F(ZipTest, EmptyArchiveGivesFalseAndWritesNothing) {
  fs::path src = root_ / "src";
  writeFile(src / "f", "f");
  fs::path archive = root_ / "empty.zip";
  zipTool(src, archive, "-r");
  // An archive with no entries is made by deleting the only one it had.
  std::string cmd = "zip -q -d '" + archive.string() + "' f > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  ASSERT_EQ(fs::file_size(archive), 22u);  // the end record alone

  // The archive is well formed, but having nothing to unpack counts as failure.
  EXPECT_FALSE(KWZipUtil::unzipFileAtPath(archive.string(), destArg(), false));
  EXPECT_TRUE(listTree(dest_).empty());
}

TEST_F(ZipTest, ExistingFileIsReplacedWhateverTheFlag) {
  fs::path src = root_ / "src";
  writeFile(src / "a.txt", "new");
  fs::path archive = root_ / "a.zip";
  zipTool(src, archive, "-r");
  for (bool overwrite : {false, true}) {
    // The old text is the longer one on purpose: writing over it without truncation would leave
    // "new and longer".
    writeFile(dest_ / "a.txt", "old and longer");
    ASSERT_TRUE(KWZipUtil::unzipFileAtPath(archive.string(), destArg(), overwrite));
    EXPECT_EQ(readFile(dest_ / "a.txt"), "new");
  }
}

TEST_F(ZipTest, MissingArchiveOrEmptyArgumentsGiveFalse) {
  EXPECT_FALSE(KWZipUtil::unzipFileAtPath("", destArg(), true));
  EXPECT_FALSE(KWZipUtil::unzipFileAtPath((root_ / "none.zip").string(), "", true));
  EXPECT_FALSE(KWZipUtil::unzipFileAtPath((root_ / "none.zip").string(), destArg(), true));
  // Unlike the cases above, this file exists but holds no zip structure.
  writeFile(root_ / "junk.zip", "this is not a zip archive");
  EXPECT_FALSE(KWZipUtil::unzipFileAtPath((root_ / "junk.zip").string(), destArg(), true));
}

// A name is refused when it is empty, starts with a separator or a drive letter and colon, or has
// ".." as a whole path part. Dots inside a longer part are fine, so "..a" and "a..b/c" pass.
TEST(ZipEntryNames, SafeAndUnsafeNames) {
  struct Case {
    const char* name;
    bool safe;
  };
  // A backslash is a folder separator, so "a\\..\\b" climbs and "x\\" is a folder.
  const Case cases[] = {
      {"a.txt", true},       {"x/", true},         {"x/y/z.db", true},   {"./a", true},
      {"a..b/c", true},      {"..a", true},        {"x\\", true},        {"x\\y.txt", true},
      {"", false},           {"../x", false},      {"..", false},        {"a/../b", false},
      {"a/..", false},       {"/abs", false},      {"a\\..\\b", false},  {"\\abs", false},
      {"..\\x", false},      {"C:x", false},       {"c:/x", false},      {"C:\\x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(KWZipUtil::isSafeEntryName(c.name), c.safe) << c.name;
  // The explicit length carries the NUL into the name. C file functions would stop at it and use
  // "a", a different name from the one checked.
  EXPECT_FALSE(KWZipUtil::isSafeEntryName(std::string("a\0b", 3)));
}

TEST_F(ZipTest, BackslashesAreFolderSeparators) {
  fs::path archive = root_ / "backslash.zip";
  // No entry names "w/v" or "x" as a folder, so both must come from the file names once the
  // backslashes are converted.
  writeCraftedZip(archive, {{"w\\", ""}, {"w\\v\\f.txt", "deep"}, {"x\\y.txt", "y"}});
  ASSERT_TRUE(KWZipUtil::unzipFileAtPath(archive.string(), destArg(), false));
  EXPECT_EQ(listTree(dest_), (std::set<std::string>{"w/", "w/v/", "w/v/f.txt", "x/", "x/y.txt"}));
  EXPECT_EQ(readFile(dest_ / "w" / "v" / "f.txt"), "deep");
}

// Unsafe entries are skipped and logged; the rest of the archive still unpacks and the result
// is true.
TEST_F(ZipTest, HostileNamesAreSkippedAndTheRestUnpacks) {
  os::testing::captureLog(false);
  const char* names[] = {"../x", "../../out/escaped.txt", "/abs", "a\\..\\b", "..\\..\\w", "C:x", "ok/../../y"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Cleared in each round, so the message looked for below must come from this name.
    os::testing::clearLog();
    fs::path archive = root_ / "hostile.zip";
    // The refused entry stands between two good ones, so after.txt proves that unpacking went on.
    writeCraftedZip(archive, {{"before.txt", "1"}, {name, "payload"}, {"after.txt", "2"}});
    // Created before the first listing; otherwise "out/" would be new afterwards and, not starting
    // with "out/dest", would count as written outside.
    fs::create_directories(dest_);
    std::set<std::string> before = listTree(root_);

    EXPECT_TRUE(KWZipUtil::unzipFileAtPath(archive.string(), destArg(), false));
    EXPECT_EQ(listTree(dest_), (std::set<std::string>{"after.txt", "before.txt"}));
    std::set<std::string> after = listTree(root_);
    for (const std::string& p : after) {
      EXPECT_TRUE(before.count(p) || p.rfind("out/dest", 0) == 0) << "written outside: " << p;
    }
    // An absolute name would land outside root_, where the listings cannot see it.
    EXPECT_FALSE(fs::exists("/abs"));
    EXPECT_TRUE(os::testing::logContains("entry skipped"));
    fs::remove(archive);
    fs::remove_all(dest_);
  }
  os::testing::reset();
}

// A link inside the destination leads nowhere: no file and no folder appears at its target.
TEST_F(ZipTest, LinkInsideDestinationCannotLeadOutside) {
  fs::path outside = root_ / "outside";
  fs::create_directories(outside);
  fs::create_directories(dest_);
  // The link is in place before unpacking, and names such as "link/evil.txt" contain nothing the
  // name check refuses. Only looking at what is on disk can stop them.
  fs::create_directory_symlink(outside, dest_ / "link");
  fs::path archive = root_ / "via_link.zip";
  // Three ways through the link: a file, a file in a folder still to be made, and a folder entry
  // written with backslashes.
  writeCraftedZip(archive, {{"link/evil.txt", "payload"},
                            {"link/newdir/f.txt", "payload"},
                            {"link\\other\\", ""},
                            {"kept.txt", "kept"}});

  // Blocked entries do not turn the result false, just as with refused names.
  EXPECT_TRUE(KWZipUtil::unzipFileAtPath(archive.string(), destArg(), false));
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_EQ(readFile(dest_ / "kept.txt"), "kept");
}

// Here the link is the last part of the path. It must give way to a regular file, since writing
// through it would change secret.txt.
TEST_F(ZipTest, FileLinkAtTargetIsReplacedNotFollowed) {
  fs::path secret = root_ / "secret.txt";
  writeFile(secret, "keep me");
  fs::create_directories(dest_);
  fs::create_symlink(secret, dest_ / "a.txt");
  fs::path archive = root_ / "a.zip";
  writeCraftedZip(archive, {{"a.txt", "archive"}});

  ASSERT_TRUE(KWZipUtil::unzipFileAtPath(archive.string(), destArg(), false));
  EXPECT_EQ(readFile(secret), "keep me");
  EXPECT_FALSE(fs::is_symlink(dest_ / "a.txt"));
  EXPECT_EQ(readFile(dest_ / "a.txt"), "archive");
}

TEST_F(ZipTest, DamagedEntriesFailAndLeaveNoPartialFile) {
  std::string body;
  // 7919 leaves 15 when divided by 26, and 15 shares no factor with 26, so the text runs through
  // all 26 letters (a, p, e and so on) before repeating.
  for (int i = 0; i < 20000; ++i) body += static_cast<char>('a' + (i * 7919) % 26);
  std::string deflated = rawDeflate(body);

  struct Case {
    const char* what;
    CraftedEntry entry;
  };
  // Each row fails at a different point. The bad CRC row has every byte right and one checksum bit
  // flipped, so only the final comparison can catch it. In the last row the first byte, 0xFF, sets
  // both block type bits, a type that deflate reserves, so decoding fails at once.
  const Case cases[] = {
      {"truncated deflate stream",
       {"t.txt", deflated.substr(0, deflated.size() / 2), true, Z_DEFLATED, body.size(),
        crcOf(body)}},
      {"stored entry shorter than recorded", {"t.txt", body.substr(0, 100), true, 0, body.size(),
                                              crcOf(body)}},
      {"bad CRC", {"t.txt", body, true, 0, body.size(), crcOf(body) ^ 0x1u}},
      {"corrupt deflate data", {"t.txt", std::string(64, '\xff'), true, Z_DEFLATED, 64, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path archive = root_ / "damaged.zip";
    writeCraftedZip(archive, {{"good.txt", "fine"}, c.entry});
    // An earlier file under the same name shows whether new data is written over it before the
    // entry has been fully checked.
    writeFile(dest_ / "t.txt", "previous");

    // False although good.txt was unpacked and stays: damage fails the call, while a refused name
    // is only skipped.
    EXPECT_FALSE(KWZipUtil::unzipFileAtPath(archive.string(), destArg(), false));
    // The damaged entry leaves the earlier file as it was and no temporary file behind.
    EXPECT_EQ(listTree(dest_), (std::set<std::string>{"good.txt", "t.txt"}));
    EXPECT_EQ(readFile(dest_ / "t.txt"), "previous");
    fs::remove(archive);
    fs::remove_all(dest_);
  }
}

}  // namespace

// The check a caller makes before unpacking: the first entry whose name is unsafe, by its name.
TEST_F(ZipTest, FindUnsafeEntryNamesTheFirstHostileEntry) {
  struct Case {
    std::vector<std::string> names;
    bool unsafe;
    const char* first;
  };
  // The second row holds two unsafe names, and the earlier one in the archive must be reported.
  // Names come back as stored, so "ok/../../y" is not shortened.
  const Case cases[] = {
      {{"a.png", "x/", "x/y.png"}, false, ""},
      {{"a.png", "../escape.png", "/abs"}, true, "../escape.png"},
      {{"ok/../../y", "b.png"}, true, "ok/../../y"},
      {{"C:x"}, true, "C:x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    fs::path archive = root_ / "names.zip";
    std::vector<CraftedEntry> entries;
    for (const std::string& name : c.names) entries.push_back({name, "data"});
    writeCraftedZip(archive, entries);
    // Starts empty, so the first row also shows that no name is given when nothing is found.
    std::string name;
    EXPECT_EQ(KWZipUtil::findUnsafeEntry(archive.string(), &name), c.unsafe);
    EXPECT_EQ(name, c.first);
    fs::remove(archive);
  }
  std::string name;
  // An archive that cannot be opened gives false as well, so false alone does not mean that
  // unpacking will succeed.
  EXPECT_FALSE(KWZipUtil::findUnsafeEntry((root_ / "absent.zip").string(), &name));
}
