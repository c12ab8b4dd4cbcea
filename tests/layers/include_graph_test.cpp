// The include graph of src/: every file in a layer, no #include "..." from a lower layer into a
// higher one, and no circle of modules (a module is a header and its source, "events/editor").
// The layers are those the build assigns (src/CMakeLists.txt writes them to a file), so the
// test and the libraries cannot disagree.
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
  std::map<std::string, std::string> layer;  // path -> layer name
  std::vector<std::string> files;            // every .h and .cpp under src/
  std::vector<Include> includes;             // the includes that name a file of src/
};

int Rank(const std::string& layer) {
  auto it = std::find(kLayerOrder.begin(), kLayerOrder.end(), layer);
  return it == kLayerOrder.end() ? -1 : static_cast<int>(it - kLayerOrder.begin());
}

std::string ModuleOf(const std::string& path) { return fs::path(path).replace_extension().generic_string(); }

SourceTree ReadTree(const fs::path& src, const fs::path& layerFile) {
  SourceTree t;
  std::ifstream layers(layerFile);
  std::string layer, path;
  while (layers >> layer >> path) t.layer[path] = layer;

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

std::string Lines(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& s : items) text += "  " + s + "\n";
  return text;
}

class SourceIncludes : public testing::Test {
 protected:
  static void SetUpTestSuite() { tree = new SourceTree(ReadTree(STARWICK_SOURCE_DIR, STARWICK_LAYER_FILE)); }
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

// The checks themselves, on a small made-up tree: they find what they are meant to find.
TEST(IncludeChecks, FindUpwardIncludesAndCircles) {
  SourceTree t;
  t.layer = {{"core/a.h", "base"},           {"core/a.cpp", "base"},        {"events/b.h", "compute"},
             {"events/b.cpp", "compute"},    {"events/c.h", "compute"},     {"events/c_handlers.h", "handlers"},
             {"events/d.h", "compute"}};
  t.includes = {{"core/a.cpp", "core/a.h"},            // own module
                {"events/b.cpp", "core/a.h"},          // downwards
                {"events/b.cpp", "events/c.h"},        // b -> c
                {"events/c.h", "events/b.h"},          // c -> b: a circle through the header of b
                {"events/d.h", "events/c_handlers.h"}, // computation reaching a handler
                {"core/a.h", "events/d.h"}};           // base reaching computation
  EXPECT_EQ(UpwardIncludes(t),
            (std::vector<std::string>{"events/d.h (compute) includes events/c_handlers.h (handlers)",
                                      "core/a.h (base) includes events/d.h (compute)"}));
  std::vector<std::string> circles = Circles(t);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0], "2 modules in a circle:\n    events/b -> events/c\n    events/c -> events/b");
}

}  // namespace
