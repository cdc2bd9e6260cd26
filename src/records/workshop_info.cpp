/*
 * Builds the full record of a workshop, and the short entry of the directory, from replies.
 */
#include "records/workshop_info.h"

#include "base/json.h"
#include "records/decoders.h"

namespace piecemeal {

// The images are read as elements of a JSON value, while members and puzzles are comma-separated
// text that ends at the first malformed number.
WorkshopInfo::WorkshopInfo(const Json& _json)
    : id(_json["id"].Int()),
      title(_json["title"].Text()),
      host(_json["host"].Int()),
      join_code(_json["join_code"].Text()),
      cur_image_url(_json["cur_image_url"].Text()),
      image_urls(ReadStringArray(_json["image_urls"])),
      members(SplitIntList(_json["members"].Text())),
      puzzles(SplitIntList(_json["puzzles"].Text())),
      room_assignments(ReadIntIntDictionary(_json["room_assignments"])),
      rooms_open(_json["rooms_open"].Bool()),
      creation_time(_json["creation_time"].Int64()) {}

// Delegates to the constructor below, so that the fields are filled in one place.
WorkshopRecord::WorkshopRecord(const Json& _json)
    : WorkshopRecord(_json["id"].Int(), _json["title"].Text(), _json["host"].Int(),
                     _json["creation_time"].Int64()) {}

WorkshopRecord::WorkshopRecord(int _id, QString _title, int _host, std::int64_t _creation_time)
    : id(_id), title(std::move(_title)), host(_host), creation_time(_creation_time) {}

}  // namespace piecemeal
