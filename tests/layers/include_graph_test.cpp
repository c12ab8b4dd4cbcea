// The include graph of src/: every file in a layer and every folder in one layer, no
// #include "..." from a lower layer into a higher one, no two folders that include each other,
// no circle of modules (a module is a header and its source, "events/editor"), and every
// folder's library linking the libraries of the folders it includes and no others. The
// layers and the links are those the build assigns (src/CMakeLists.txt writes them to files),
// so the test and the libraries cannot disagree; the README's table of folders is held to
// them too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layers from the bottom up; a file may include files of its own rank or below.
const std::vector<std::string> kLayerOrder = {"base", "state", "compute", "handlers", "qt", "gui", "cli"};

struct Include {
  std::string from, to;  // paths relative to src/
};

struct SourceTree {
  std::map<std::string, std::string> layer;              // path -> layer name
  std::map<std::string, std::set<std::string>> links;    // folder -> the folders its library links
  std::vector<std::string> files;                        // every .h and .cpp under src/
  std::vector<Include> includes;                         // the includes that name a file of src/
};

int Rank(const std::string& layer) {
  auto it = std::find(kLayerOrder.begin(), kLayerOrder.end(), layer);
  return it == kLayerOrder.end() ? -1 : static_cast<int>(it - kLayerOrder.begin());
}

std::string ModuleOf(const std::string& path) { return fs::path(path).replace_extension().generic_string(); }

std::string FolderOf(const std::string& path) { return fs::path(path).begin()->generic_string(); }

// "events: app astro core" lines: a folder and the folders its library links.
std::map<std::string, std::set<std::string>> ReadLinks(std::istream& in) {
  std::map<std::string, std::set<std::string>> links;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string folder, dep;
    if (!(words >> folder) || folder.back() != ':') continue;
    folder.pop_back();
    auto& deps = links[folder];
    while (words >> dep) deps.insert(dep);
  }
  return links;
}

SourceTree ReadTree(const fs::path& src, const fs::path& layerFile, const fs::path& linkFile) {
  SourceTree t;
  std::ifstream layers(layerFile);
  std::string layer, path;
  while (layers >> layer >> path) t.layer[path] = layer;
  std::ifstream links(linkFile);
  t.links = ReadLinks(links);

  const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string rel = fs::relative(entry.path(), src).generic_string();
    t.files.push_back(rel);
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, includeLine)) continue;
      // A quoted include names a path from src/, or one beside the including file.
      fs::path named = m[1].str();
      fs::path beside = fs::path(rel).parent_path() / named;
      if (fs::exists(src / named)) t.includes.push_back({rel, named.lexically_normal().generic_string()});
      else if (fs::exists(src / beside)) t.includes.push_back({rel, beside.lexically_normal().generic_string()});
    }
  }
  std::sort(t.files.begin(), t.files.end());
  return t;
}

// "a includes b of a higher layer" for every include that reaches upwards.
std::vector<std::string> UpwardIncludes(const SourceTree& t) {
  std::vector<std::string> found;
  for (const Include& inc : t.includes) {
    auto from = t.layer.find(inc.from), to = t.layer.find(inc.to);
    if (from == t.layer.end() || to == t.layer.end()) continue;  // reported as files without a layer
    if (Rank(to->second) > Rank(from->second))
      found.push_back(inc.from + " (" + from->second + ") includes " + inc.to + " (" + to->second + ")");
  }
  return found;
}

// Every group of modules that reach each other through includes, as "a -> b, b -> a".
std::vector<std::string> Circles(const SourceTree& t) {
  std::map<std::string, std::set<std::string>> edges;
  for (const Include& inc : t.includes) {
    std::string a = ModuleOf(inc.from), b = ModuleOf(inc.to);
    edges[b];
    if (a != b) edges[a].insert(b);
  }
  // Tarjan's strongly connected components.
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::string> found;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    for (const std::string& w : edges[v]) {
      if (!index.count(w)) {
        visit(w);
        low[v] = std::min(low[v], low[w]);
      } else if (onStack.count(w)) {
        low[v] = std::min(low[v], index[w]);
      }
    }
    if (low[v] != index[v]) return;
    std::set<std::string> group;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      group.insert(w);
    } while (w != v);
    if (group.size() < 2) return;
    std::ostringstream text;
    text << group.size() << " modules in a circle:";
    for (const std::string& a : group)
      for (const std::string& b : edges[a])
        if (group.count(b)) text << "\n    " << a << " -> " << b;
    found.push_back(text.str());
  };
  for (const auto& [v, _] : edges)
    if (!index.count(v)) visit(v);
  return found;
}

// Every folder whose files lie in more than one layer, as "events: compute handlers".
std::vector<std::string> MixedFolders(const SourceTree& t) {
  std::map<std::string, std::set<std::string>> layers;
  for (const auto& [path, layer] : t.layer) layers[FolderOf(path)].insert(layer);
  std::vector<std::string> found;
  for (const auto& [folder, set] : layers) {
    if (set.size() < 2) continue;
    std::string text = folder + ":";
    for (const std::string& l : set) text += " " + l;
    found.push_back(text);
  }
  return found;
}

// The folders a folder's files include, with one include that shows each.
std::map<std::string, std::map<std::string, Include>> FolderIncludes(const SourceTree& t) {
  std::map<std::string, std::map<std::string, Include>> edges;
  for (const Include& inc : t.includes) {
    const std::string a = FolderOf(inc.from), b = FolderOf(inc.to);
    if (a != b) edges[a].emplace(b, inc);
  }
  return edges;
}

// Every two folders that include each other, as "a <-> b (x includes y; z includes w)".
std::vector<std::string> FoldersBothWays(const SourceTree& t) {
  const auto edges = FolderIncludes(t);
  std::vector<std::string> found;
  for (const auto& [a, to] : edges)
    for (const auto& [b, inc] : to) {
      if (!(a < b) || !edges.count(b) || !edges.at(b).count(a)) continue;
      const Include& back = edges.at(b).at(a);
      found.push_back(a + " <-> " + b + " (" + inc.from + " includes " + inc.to + "; " + back.from + " includes " +
                      back.to + ")");
    }
  return found;
}

// A folder that includes one its library does not link, or links one it includes nothing of.
std::vector<std::string> LinkMismatches(const SourceTree& t) {
  const auto edges = FolderIncludes(t);
  std::set<std::string> folders;
  for (const auto& [path, _] : t.layer) folders.insert(FolderOf(path));
  std::vector<std::string> found;
  for (const std::string& a : folders) {
    const auto linkIt = t.links.find(a);
    const std::set<std::string> linked = linkIt == t.links.end() ? std::set<std::string>{} : linkIt->second;
    const auto edgeIt = edges.find(a);
    if (edgeIt != edges.end())
      for (const auto& [b, inc] : edgeIt->second)
        if (!linked.count(b)) found.push_back(a + " does not link " + b + " (" + inc.from + " includes " + inc.to + ")");
    for (const std::string& b : linked)
      if (edgeIt == edges.end() || !edgeIt->second.count(b)) found.push_back(a + " links " + b + " but includes none of it");
  }
  return found;
}

std::string Lines(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& s : items) text += "  " + s + "\n";
  return text;
}

class SourceIncludes : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    tree = new SourceTree(ReadTree(STARWICK_SOURCE_DIR, STARWICK_LAYER_FILE, STARWICK_LINK_FILE));
  }
  static void TearDownTestSuite() { delete tree; }
  static SourceTree* tree;
};
SourceTree* SourceIncludes::tree = nullptr;

TEST_F(SourceIncludes, EveryFileBelongsToALayer) {
  ASSERT_GT(tree->files.size(), 100u);
  std::vector<std::string> without;
  for (const std::string& f : tree->files)
    if (!tree->layer.count(f) || Rank(tree->layer.at(f)) < 0) without.push_back(f);
  EXPECT_TRUE(without.empty()) << "files in no layer (a folder src/CMakeLists.txt does not know):\n" << Lines(without);
}

TEST_F(SourceIncludes, NoFileIncludesAHigherLayer) {
  std::vector<std::string> upward = UpwardIncludes(*tree);
  EXPECT_TRUE(upward.empty()) << "includes into a higher layer:\n" << Lines(upward);
}

TEST_F(SourceIncludes, NoModulesIncludeEachOtherInACircle) {
  std::vector<std::string> circles = Circles(*tree);
  EXPECT_TRUE(circles.empty()) << Lines(circles);
}

TEST_F(SourceIncludes, AFolderIsOneLayerAndNoTwoFoldersIncludeEachOther) {
  std::vector<std::string> mixed = MixedFolders(*tree);
  EXPECT_TRUE(mixed.empty()) << "folders with files of more than one layer:\n" << Lines(mixed);
  std::vector<std::string> both = FoldersBothWays(*tree);
  EXPECT_TRUE(both.empty()) << "folders that include each other:\n" << Lines(both);
}

TEST_F(SourceIncludes, EachLibraryLinksWhatItsFolderIncludes) {
  ASSERT_FALSE(tree->links.empty());
  std::vector<std::string> wrong = LinkMismatches(*tree);
  EXPECT_TRUE(wrong.empty()) << "src/CMakeLists.txt's links and the includes differ:\n" << Lines(wrong);
}

// The README's table of layers names every folder of src/ once, with the layer the build
// gives it ("  compute   src/events/   starwick_events   ...").
TEST_F(SourceIncludes, TheReadmeTableNamesEveryFolderWithItsLayer) {
  std::ifstream readme(fs::path(STARWICK_SOURCE_DIR).parent_path() / "README.md");
  ASSERT_TRUE(readme) << "README.md not found";
  const std::regex row(R"(^  ([a-z]+) +src/([a-z_]+)/ +starwick[-_][a-z_]+ )");
  std::map<std::string, std::string> table;  // folder -> layer
  std::string line;
  std::smatch m;
  while (std::getline(readme, line)) {
    if (!std::regex_search(line, m, row)) continue;
    EXPECT_TRUE(table.emplace(m[2], m[1]).second) << "twice in the table: " << m[2];
  }

  std::map<std::string, std::string> built;
  for (const auto& [path, layer] : tree->layer) built[FolderOf(path)] = layer;
  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(STARWICK_SOURCE_DIR))
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  std::set<std::string> listed;
  for (const auto& [folder, layer] : table) {
    listed.insert(folder);
    EXPECT_EQ(layer, built[folder]) << "the README gives src/" << folder << "/ another layer than the build";
  }
  EXPECT_EQ(listed, folders) << "the README's table and the folders of src/ differ";
}

// The checks themselves, on a small made-up tree: they find what they are meant to find.
TEST(IncludeChecks, FindUpwardIncludesAndCircles) {
  SourceTree t;
  t.layer = {{"core/a.h", "base"},           {"core/a.cpp", "base"},        {"events/b.h", "compute"},
             {"events/b.cpp", "compute"},    {"events/c.h", "compute"},     {"handlers/c.h", "handlers"},
             {"events/d.h", "compute"}};
  t.includes = {{"core/a.cpp", "core/a.h"},            // own module
                {"events/b.cpp", "core/a.h"},          // downwards
                {"events/b.cpp", "events/c.h"},        // b -> c
                {"events/c.h", "events/b.h"},          // c -> b: a circle through the header of b
                {"events/d.h", "handlers/c.h"},        // computation reaching a handler
                {"core/a.h", "events/d.h"}};           // base reaching computation
  EXPECT_EQ(UpwardIncludes(t),
            (std::vector<std::string>{"events/d.h (compute) includes handlers/c.h (handlers)",
                                      "core/a.h (base) includes events/d.h (compute)"}));
  std::vector<std::string> circles = Circles(t);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0], "2 modules in a circle:\n    events/b -> events/c\n    events/c -> events/b");
}

TEST(IncludeChecks, FindMixedFoldersFoldersBothWaysAndWrongLinks) {
  SourceTree t;
  t.layer = {{"core/a.h", "base"},     {"events/b.h", "compute"},  {"events/b_handlers.h", "handlers"},
             {"charts/c.h", "compute"}, {"charts/c.cpp", "compute"}};
  t.includes = {{"events/b.h", "core/a.h"},     // linked
                {"events/b.h", "charts/c.h"},   // events -> charts, not linked
                {"charts/c.cpp", "events/b.h"}, // charts -> events: both ways
                {"charts/c.h", "charts/c.cpp"}};
  std::istringstream links("core:\nevents: core\ncharts: core events\n");
  t.links = ReadLinks(links);
  EXPECT_EQ(MixedFolders(t), std::vector<std::string>{"events: compute handlers"});
  EXPECT_EQ(FoldersBothWays(t),
            std::vector<std::string>{"charts <-> events (charts/c.cpp includes events/b.h; events/b.h includes charts/c.h)"});
  EXPECT_EQ(LinkMismatches(t), (std::vector<std::string>{"charts links core but includes none of it",
                                                         "events does not link charts (events/b.h includes charts/c.h)"}));
}

}  // namespace
