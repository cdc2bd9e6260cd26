/*
 * Turns a fixed table of photographs into Photograph records that carry their credit. The table is
 * checked while compiling; at run time only paths and texts are put together, and no picture file
 * is opened here.
 */
#include "server/starter_library.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "server/store/puzzles.h"

namespace piecemeal::server {
namespace {

constexpr const char* FOLDER = "/usr/share/backgrounds";

// The name appears both in the description and as the text of the link, and the url is where that
// link leads.
struct Licence {
  const char* name;
  const char* url;
};

constexpr Licence BY = {"CC BY 4.0", "https://creativecommons.org/licenses/by/4.0/"};
constexpr Licence BY_SA = {"CC BY-SA 4.0", "https://creativecommons.org/licenses/by-sa/4.0/"};
constexpr Licence ZERO = {"CC0 1.0", "https://creativecommons.org/publicdomain/zero/1.0/"};

// One row of the table, made of pointers to literals so that the whole table can be a compile-time
// constant.
struct Entry {
  int id;
  // Relative to FOLDER and spelled as on disk. Some spellings differ from the author's name beside
  // them, so neither should be corrected to match the other.
  const char* file;
  const char* title;
  const char* author;
  Licence licence;
  const char* caption;
};

// Authors and licences are as the package's copyright file gives them. The app holds each
// puzzle's title, description and caption in every language under the id given here, so an id is
// never reused for another photograph, and the English texts here are the app's fallback.
constexpr auto ENTRIES = std::to_array<Entry>({
    {1, "Picture_1A_by_freespace.jpg", "Paintbrushes", "Trevor \"Freespace\"", BY,
     "Well-used brushes, still wearing their last colours."},
    {2, "picosdeeuropa_by_Aitzol_Berasategi.jpg", "Picos de Europa", "Aitzol Berasategi", BY,
     "A footpath climbs towards limestone peaks and the last of the snow."},
    {3, "friends_by_Aitzol_Berasategi.jpg", "Two Friends", "Aitzol Berasategi", BY,
     "Two spaniels keep watch from a window."},
    {4, "Picture_0B_by_freespace.jpg", "Fig in a Red Bowl", "Trevor \"Freespace\"", BY,
     "Half a fig, a bright bowl and a hard shadow."},
    {5, "aitzgorri_by_Aitzol_Berasategi.jpg", "Autumn at Aitzgorri", "Aitzol Berasategi", BY,
     "Green pasture, copper woods and a blue Basque ridge."},
    {6, "life_by_Aitzol_Berasategi.jpg", "Forest Stream", "Aitzol Berasategi", BY,
     "Water finds its way down between mossy rocks."},
    {7, "seeding_by_Clements_Engelhardt.jpg", "Dandelion Clocks", "Clemens Engelhardt", ZERO,
     "A meadow gone to seed in the evening light."},
    {8, "Wine_by_Jakkub_Mede.jpg", "Wine and a Drum", "Jakub Mede", BY,
     "Everything is ready for a quiet night in."},
    {9, "sunset_by_Aitzol_Berasategi.jpg", "Sunset from the Summit", "Aitzol Berasategi", BY,
     "The sun goes down behind range after range of hills."},
    {10, "Dragonfly_by_Bolly.jpg", "Dragonfly", "Bolly", BY_SA,
     "A dragonfly rests on a twig, nearly lost among the leaves."},
});
// Keeps each id in the range from 1 to Puzzles::LAST_STARTER_ID, or the build fails. It does not
// compare ids with each other: whoever adds a row has to pick one that is not taken.
static_assert(std::ranges::all_of(ENTRIES, [](const Entry& _entry) {
  return _entry.id >= 1 && _entry.id <= Puzzles::LAST_STARTER_ID;
}));

}  // namespace

// Builds a new list in the order of the table. The Creative Commons BY licences ask for the
// author, the licence with a link, and a note of changes, which is why the description ends by
// saying that the picture was scaled. The year is part of the fixed text, so a photograph from
// another year would need a field of its own. Entry 7, for example, is described as "under the
// licence CC0 1.0" and links to that licence's page.
std::vector<Photograph> StarterLibrary() {
  std::vector<Photograph> photographs;
  for (const Entry& entry : ENTRIES) {
    photographs.push_back(
        {.file = std::filesystem::path(FOLDER) / entry.file,
         .texts = {.title = entry.title,
                   .artist = entry.author,
                   .description = fmt::format("Photograph by {}, 2018, under the licence {}. "
                                              "Scaled to fit the table.",
                                              entry.author, entry.licence.name),
                   .shortDescription = entry.caption,
                   .linkText = entry.licence.name,
                   .linkUrl = entry.licence.url},
         .id = entry.id});
  }
  return photographs;
}

}  // namespace piecemeal::server
