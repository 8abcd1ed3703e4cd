/*
 * Makes up bookmark export lines by drawing every choice from one seeded random stream, so adding,
 * dropping or reordering a draw changes all output after it. ExportOf and Record roll the kind of
 * the next line, a maker builds it from words, titles, addresses and dates, and Add checks it and
 * gathers it in m_lines, which is then moved out to the caller. The earlier anchors, the folder
 * depth and the counts stay in the object between calls, so a Record after an ExportOf can repeat
 * anchors of that export.
 */
#include "bench/bookmark_lines.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace bench {
namespace {

constexpr std::size_t MaxLine = 255;
// Checked in ExportOf alone. At four levels the indent takes 16 of a line's bytes.
constexpr int MaxDepth = 4;

// Plain lower-case ASCII words without blanks, which Title capitalizes and AddressBody joins with
// slashes. Order and number of entries are part of the output: one more word changes the modulus
// in Pick and so the words drawn.
constexpr const char* Words[] = {
    "acorn",      "almanac",    "amber",     "anvil",    "arcade",     "arctic",      "atlas",
    "aurora",     "autumn",     "badger",    "bakery",   "ballad",     "banjo",       "barley",
    "basalt",     "beacon",     "birch",     "bishop",   "blossom",    "bonsai",      "bramble",
    "bronze",     "bucket",     "cabin",     "cactus",   "canoe",      "canvas",      "caravan",
    "carrot",     "cedar",      "cellar",    "chalk",    "chapel",     "cherry",      "cider",
    "cinema",     "clover",     "cobalt",    "comet",    "compass",    "copper",      "coral",
    "cottage",    "crater",     "cricket",   "crystal",  "dagger",     "dairy",       "delta",
    "denim",      "desert",     "dolphin",   "dragon",   "dune",       "eagle",       "ember",
    "engine",     "falcon",     "fern",      "ferry",    "fiddle",     "fjord",       "flint",
    "forge",      "fountain",   "fox",       "galaxy",   "garnet",     "geyser",      "ginger",
    "glacier",    "granite",    "grove",     "harbor",   "harvest",    "hazel",       "heron",
    "hollow",     "honey",      "horizon",   "iceberg",  "indigo",     "island",      "ivory",
    "jasmine",    "jigsaw",     "jungle",    "juniper",  "kayak",      "kestrel",     "kettle",
    "lagoon",     "lantern",    "lava",      "lemon",    "lighthouse", "linen",       "lotus",
    "lynx",       "magnet",     "mango",     "maple",    "marble",     "meadow",      "meteor",
    "mill",       "mosaic",     "moss",      "nebula",   "nectar",     "nutmeg",      "oasis",
    "oak",        "olive",      "onyx",      "orchard",  "orchid",     "otter",       "paddle",
    "pebble",     "pepper",     "pigeon",    "pine",     "planet",     "plum",        "pottery",
    "prairie",    "puffin",     "quarry",    "quill",    "quince",     "rabbit",      "raven",
    "reef",       "ribbon",     "ridge",     "river",    "saffron",    "salmon",      "sandal",
    "sapphire",   "scarlet",    "shell",     "sierra",   "silk",       "slate",       "sparrow",
    "spruce",     "summit",     "tango",     "thistle",  "thunder",    "timber",      "topaz",
    "tulip",      "tundra",     "valley",    "velvet",   "violet",     "walnut",      "willow",
    "winter",     "wool",       "yarrow",    "zephyr",   "ox",         "ai",          "go",
    "abbey",      "acrobat",    "admiral",   "alchemy",  "alder",      "alley",       "alpaca",
    "anchorage",  "angler",     "antler",    "apricot",  "aquarium",   "arbor",       "archer",
    "armada",     "arrow",      "aspen",     "asteroid", "attic",      "avalanche",   "avocado",
    "axle",       "bagel",      "balcony",   "bamboo",   "bandit",     "barge",       "barn",
    "barrel",     "basin",      "basket",    "bay",      "bazaar",     "bellows",     "berry",
    "biscuit",    "blacksmith", "blizzard",  "boat",     "bog",        "bolt",        "bookshop",
    "boulder",    "bowl",       "brook",     "brush",    "buffalo",    "bugle",       "bunker",
    "butter",     "cable",      "caldera",   "camel",    "candle",     "canyon",      "captain",
    "cargo",      "carnival",   "carpenter", "castle",   "cathedral",  "cave",        "chimney",
    "circus",     "citadel",    "cliff",     "clock",    "cloud",      "cobbler",     "coconut",
    "comb",       "concert",    "corridor",  "cove",     "crane",      "creek",       "crow",
    "cupboard",   "curtain",    "cypress",   "dam",      "dawn",       "deer",        "depot",
    "dial",       "dock",       "donkey",    "dove",     "drum",       "dusk",        "dynamo",
    "easel",      "echo",       "eel",       "elm",      "emerald",    "estuary",     "fable",
    "fairground", "feather",    "fence",     "festival", "fig",        "firefly",     "flag",
    "flute",      "fog",        "forest",    "fort",     "fresco",     "frost",       "garage",
    "gazebo",     "glade",      "glove",     "goat",     "gondola",    "gorge",       "gourd",
    "gravel",     "gull",       "hammer",    "hamlet",   "hangar",     "hare",        "hatch",
    "hawk",       "hearth",     "hedge",     "hill",     "hive",       "horn",        "hut",
    "inlet",      "iris",       "jetty",     "jewel",    "kiln",       "kite",        "knot",
    "ladder",     "lake",       "lamp",      "lark",     "lathe",      "lawn",        "leaf",
    "ledge",      "lily",       "lobster",   "loft",     "loom",       "mantle",      "marsh",
    "mast",       "meadowlark", "mesa",      "mint",     "mitten",     "moat",        "monastery",
    "moth",       "mule",       "mural",     "nest",     "oar",        "observatory", "orbit",
    "owl",        "oyster",     "palace",    "palm",     "parrot",     "pasture",     "pavilion",
    "peach",      "pear",       "pelican",   "pier",     "pillar",     "plateau",     "plaza",
    "pond",       "poppy",      "porch",     "prism",    "pulley",     "pump",        "quay",
    "radish",     "raft",       "rain",      "ramp",     "reed",       "rook",        "rope",
    "rose",       "rudder",     "saddle",    "sail",     "scarecrow",  "schooner",    "shed",
    "shore",      "sled",       "sloop",     "smithy",   "snail",      "spire",       "spring",
    "squirrel",   "stable",     "stair",     "stork",    "stream",     "sundial",     "swan",
    "tavern",     "tent",       "terrace",   "thimble",  "tide",       "torch",       "tortoise",
    "trail",      "tram",       "trellis",   "trout",    "tunnel",     "turnip",      "vane",
    "vault",      "vineyard",   "wagon",     "wharf",    "wheat",      "whistle",     "windmill",
    "wren",       "yak",        "yard"};

constexpr const char* FolderNames[] = {"Reading", "Recipes", "Travel",  "Work",   "Music",
                                       "Garden",  "Tools",   "Archive", "Sport",  "Maps",
                                       "Science", "Friends", "Shops",   "Photos", "Weather"};

// These lines go into m_lines without passing Add, so they must keep its rules by themselves. The
// last one opens the list that Footer closes.
constexpr const char* Header[] = {
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>",
    "<!-- Written by a browser when the bookmarks were exported.",
    "     Opening it again puts them back. -->",
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">",
    "<TITLE>Bookmarks</TITLE>",
    "<H1>Bookmarks</H1>",
    "",
    "<DL><p>"};
constexpr const char* Footer = "</DL><p>";

// Takes exactly one draw, with N deduced from the array, so a table can grow without a count to
// update.
template <typename T, std::size_t N>
const T& Pick(Random& random, const T (&items)[N]) {
  return items[random.Below(static_cast<int>(N))];
}

// ASCII only, so that the bytes do not depend on the locale.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string InCase(std::string text, char (*change)(char)) {
  std::transform(text.begin(), text.end(), text.begin(), change);
  return text;
}

std::string Capitalized(std::string text) {
  if (!text.empty()) text[0] = Upper(text[0]);
  return text;
}

// A letter counts as the start of a word at index 0 or behind a blank: "old mill" becomes "Old
// Mill".
std::string EachCapitalized(std::string text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i == 0 || text[i - 1] == ' ') text[i] = Upper(text[i]);
  return text;
}

}  // namespace

std::uint64_t Random::Next() {
  // The state moves on by an odd constant and wraps at 64 bits, so it passes through every value
  // before one returns. The lines below only mix a copy and leave the state alone.
  std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// One draw settles the number of words, then each word takes one more. The same word may come up
// twice.
std::string BookmarkLines::SomeWords(int low, int high) {
  std::string text;
  for (int n = m_random.Between(low, high); n > 0; --n) {
    if (!text.empty()) text += ' ';
    text += Pick(m_random, Words);
  }
  return text;
}

std::string BookmarkLines::Title() {
  // Of 100 titles about 6 are long, 2 are a single word and 92 have two to seven words. A single
  // word holds no blank, so NewAnchor cannot break it unless the suffix below adds some.
  const int kind = m_random.Below(100);
  std::string text = kind < 6   ? SomeWords(10, 20)
                     : kind < 8 ? Pick(m_random, Words)
                                : SomeWords(2, 7);
  const int style = m_random.Below(100);
  if (style < 50)
    text = EachCapitalized(text);
  else if (style < 60)
    text = InCase(text, Upper);
  else
    text = Capitalized(text);
  // Added after the letter case is settled, so an all-capitals title still ends in a mixed-case
  // suffix.
  if (m_random.Chance(100)) text += " - " + Capitalized(Pick(m_random, Words)) + " Pages";
  return text;
}

std::string BookmarkLines::AddressBody() {
  std::string host = m_random.Chance(800) ? "site" + std::to_string(m_random.Between(1, 5000))
                                          : std::string("www.") + Pick(m_random, Words) + "-" +
                                                Pick(m_random, Words);
  host += ".example";
  const int shape = m_random.Below(100);
  if (shape < 15) return host + "/";
  // A bare host without any slash, the case for which RepeatAnchor must cope with a missing host
  // end.
  if (shape < 18) return host;
  std::string path =
      m_random.Chance(40) ? SomeWords(8, 14) : SomeWords(1, 4);  // 8 on: over 100 bytes
  // Each blank becomes a path step: "old mill" gives "old/mill".
  std::replace(path.begin(), path.end(), ' ', '/');
  const int end = m_random.Below(100);
  if (end < 25)
    path += ".html";
  else if (end < 30)
    path += "/index.html";
  else if (end < 33)
    path += "/index.htm";
  else if (end < 45)
    path += "/";
  else if (end < 52)
    path += "?id=" + std::to_string(m_random.Between(1, 99999));
  return host + "/" + path;
}

std::string BookmarkLines::Date() {
  // Nine or ten digits, so two otherwise equal anchors may differ in length by a byte for each
  // date.
  return std::to_string(m_random.Between(946684800, 1262303999));  // 2000 to 2009
}

std::string BookmarkLines::Indent() const { return std::string(4 * m_depth, ' '); }

// Ends right behind the ">" so that the title can follow. The lower-case form draws one date; the
// upper-case form draws a date, a chance and, half the time, a second date.
std::string BookmarkLines::AnchorHead(const std::string& url, bool upperCase) {
  if (!upperCase) return Indent() + "<dt><a href=\"" + url + "\" add_date=\"" + Date() + "\">";
  std::string head = Indent() + "<DT><A HREF=\"" + url + "\" ADD_DATE=\"" + Date() + "\"";
  if (m_random.Chance(500)) head += " LAST_MODIFIED=\"" + Date() + "\"";
  return head + ">";
}

// Every generated line passes here, which makes this the one place where the length and the
// forbidden bytes are checked. A breach throws instead of writing a corpus that breaks the rules.
void BookmarkLines::Add(std::string line) {
  if (line.size() > MaxLine || line.find_first_of("\r\n\x1a") != std::string::npos)
    throw std::logic_error("corpus line breaks the line rules: " + line);
  // Counted before the move below, which leaves line without a dependable size.
  if (line.size() == MaxLine) ++m_stats.fullLines;
  m_lines.push_back(std::move(line));
}

void BookmarkLines::NewAnchor(bool mayBreak) {
  const bool upperCase = m_random.Chance(600);
  const std::string url = (m_random.Chance(50) ? "HTTP://" : "http://") + AddressBody();
  const std::string head = AnchorHead(url, upperCase);
  const std::string close = upperCase ? "</A>" : "</a>";
  // Only the title gives way to the limit. A head of 120 bytes and a closing tag of 4 leave it
  // 131.
  const std::size_t room = MaxLine - head.size() - close.size();
  std::string text = Title();
  if (text.size() > room) text.resize(room);
  if (m_random.Chance(4)) text.resize(room, 'x');  // a line of exactly 255 bytes
  ++m_stats.anchors;

  const std::size_t blank = text.find(' ');
  // The chance is drawn last, only when a break is allowed and the title has a blank, so mayBreak
  // also affects the draws that follow. A broken title counts as one anchor on two lines and is
  // not kept for repeats.
  if (mayBreak && blank != std::string::npos && m_random.Chance(30)) {
    // Both halves keep what the browser wrote: the first may end in the blank, the second
    // starts behind the folder's indent.
    const std::size_t cut = m_random.Chance(500) ? blank + 1 : blank;
    Add(head + text.substr(0, cut));
    Add(Indent() + "  " + text.substr(blank + 1) + close);
    ++m_stats.brokenTitles;
    return;
  }
  Add(head + text + close);
  m_earlier.push_back({text, url});
}

void BookmarkLines::RepeatAnchor() {
  // Works on a copy, so repeats always vary the first form of an anchor. m_earlier must not be
  // empty, since Below would divide by zero; both callers ask for more than 20 entries.
  Link link = m_earlier[m_random.Below(static_cast<int>(m_earlier.size()))];
  // A fifth each changes the title's case, the host's case or the scheme's case; the remaining two
  // fifths repeat title and address unchanged.
  const int change = m_random.Below(100);
  if (change < 20) {
    link.title = InCase(link.title, m_random.Chance(500) ? Upper : Lower);
  } else if (change < 40) {
    const std::size_t hostEnd = link.url.find('/', 7);
    link.url = link.url.substr(0, 7) + InCase(link.url.substr(7, hostEnd - 7), Upper) +
               (hostEnd == std::string::npos ? "" : link.url.substr(hostEnd));
  } else if (change < 60) {
    // Swaps just the first four bytes, which relies on NewAnchor storing only http addresses in
    // either case.
    link.url = (link.url.starts_with("http") ? "HTTP" : "http") + link.url.substr(4);
  }
  const bool upperCase = m_random.Chance(600);
  const std::string line =
      AnchorHead(link.url, upperCase) + link.title + (upperCase ? "</A>" : "</a>");
  // A deeper indent or a second date can make the repeat too long. The replacement may not break
  // its title, so the caller still gets one line, and NewAnchor does its own counting.
  if (line.size() > MaxLine) return NewAnchor(false);
  Add(line);
  ++m_stats.anchors;
  ++m_stats.repeats;
}

void BookmarkLines::LineWithoutLink() {
  // Every branch adds exactly one line, which ExportOf counts on when a single line is left.
  const int kind = m_random.Below(100);
  if (kind < 35) return Add(Indent() + "<DD>" + Capitalized(SomeWords(3, 14)));
  if (kind < 55) return Add("");
  if (kind < 65) return Add(Indent() + "<HR>");
  ++m_stats.otherLinks;
  std::string url;
  const int scheme = m_random.Below(100);
  if (scheme < 50)
    url = "https://" + AddressBody();
  else if (scheme < 70)
    url = "ftp://ftp" + std::to_string(m_random.Between(1, 99)) + ".example/pub/" +
          Pick(m_random, Words);
  else if (scheme < 85)
    url = "../" + SomeWords(1, 3) + ".html";
  else
    url = std::string("mailto:") + Pick(m_random, Words) + "@site" +
          std::to_string(m_random.Between(1, 999)) + ".example";
  std::string line = AnchorHead(url, true) + Title() + "</A>";
  // The whole line is cut here, closing tag included, unlike in NewAnchor, where only the title
  // shrinks.
  if (line.size() > MaxLine) line.resize(MaxLine);
  Add(line);
}

void BookmarkLines::OpenFolder() {
  Add(Indent() + "<DT><H3 ADD_DATE=\"" + Date() + "\">" + Pick(m_random, FolderNames) + " " +
      Capitalized(Pick(m_random, Words)) + "</H3>");
  Add(Indent() + "<DL><p>");
  // Raised after both lines are written, and lowered in CloseFolder before its line, so the
  // opening and closing list tags share one indent.
  ++m_depth;
}

void BookmarkLines::CloseFolder() {
  --m_depth;
  Add(Indent() + "</DL><p>");
}

std::vector<std::string> BookmarkLines::Record(bool breakTitles) {
  // The previous call moved the vector out, which leaves its content unspecified until it is
  // cleared.
  m_lines.clear();
  const int kind = m_random.Below(100);
  if (kind < 5)
    LineWithoutLink();
  else if (kind < 10 && m_earlier.size() > 20)
    RepeatAnchor();
  else
    NewAnchor(breakTitles);
  return std::move(m_lines);
}

// Needs a lineCount of at least 9: eight header lines and the footer.
std::vector<std::string> BookmarkLines::ExportOf(int lineCount) {
  m_lines.assign(std::begin(Header), std::end(Header));
  for (;;) {
    // Room is kept for the closing line of every open folder and of the export.
    const int left = lineCount - static_cast<int>(m_lines.size()) - (m_depth + 1);
    // With lineCount 20 the header leaves 20 - 8 - 1 = 11. Opening a folder adds two lines and
    // reserves a closing one, leaving 8; closing it uses the reserved line and leaves 8 still.
    if (left <= 0) break;
    // A roll whose condition fails falls through to the next branch: below 30 at full depth closes
    // a folder, and 30 to 54 outside any folder gives a line without a link. The limits on left
    // match the most lines each branch can use up.
    const int kind = m_random.Below(1000);
    if (kind < 30 && left >= 3 && m_depth < MaxDepth)
      OpenFolder();
    else if (kind < 55 && m_depth > 0)
      CloseFolder();
    else if (kind < 100)
      LineWithoutLink();
    else if (kind < 150 && m_earlier.size() > 20)
      RepeatAnchor();
    else
      NewAnchor(left >= 2);
  }
  while (m_depth > 0) CloseFolder();
  Add(Footer);
  // Set, not added to, and left alone by Record.
  m_stats.lines = static_cast<long>(m_lines.size());
  return std::move(m_lines);
}

}  // namespace bench
