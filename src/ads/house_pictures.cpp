/*
 * Hands out one shared record per picture and fills it in a routine. get returns a ticket at once
 * and starts fetch for a new key; fetch tries the cache file, then a download, and has the bytes
 * decoded by the decoder service. Callers wait on done, which fetch sets last, after the texture
 * or the failure text, so a finished ticket is complete.
 */
#include "ads/house_pictures.h"

#include <system_error>

#include "ads/download_failure.h"
#include "ads/house_ad_entry.h"
#include "ads/picture_cache.h"
#include "platform/ad_settings.h"
#include "platform/picture_decoder.h"
#include "platform/runtime.h"

namespace orrin {

namespace {

// Decodes off the frame; nullptr when there is no decoder or the bytes are no picture.
struct Decode {
    std::shared_ptr<PendingPicture> pending;
    // No pending decode counts as done, so the wait ends and picture() gives nullptr.
    bool isDone() const { return !pending || pending->isDone(); }
    TextureRef picture() const { return pending ? pending->picture() : nullptr; }
};

Decode startDecode(const Runtime& rt, std::string bytes, const std::string& name, int side) {
    const PictureDecoder* d = rt.service<PictureDecoder>();
    return {d && !bytes.empty() ? d->decodeScaled(std::move(bytes), name, side) : nullptr};
}

}  // namespace

HousePictures& HousePictures::of(Runtime& rt) {
    if (HousePictures* p = rt.findObjectOfType<HousePictures>()) return *p;
    GameObject& o = rt.createObject("HouseAdPictures");
    // Without this mark the kept pictures would go away with the scene that first asked for one.
    rt.markSurvivesSceneLoads(o);
    return o.addComponent<HousePictures>();
}

HousePictures::Ticket HousePictures::get(const std::string& entry, const std::string& suffix, int side) {
    // Suffix and side are part of the key: one entry asked for as "#icon" at 384 and as "%fulladd"
    // at 1600 has two records, each decoded for its own size.
    const std::string key = suffix + '\n' + std::to_string(side) + '\n' + entry;
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    auto picture = std::make_shared<Picture>();
    // Stored before the fetch starts, so a second request during the download shares this record.
    // A failed record stays in the map as well and is not fetched again.
    pictures_[key] = picture;
    startRoutine(fetch(picture, entry, suffix, side), "fetch");
    return picture;
}

// The arguments are taken by value because the routine goes on after get has returned, when
// references to its caller's strings could dangle.
Routine HousePictures::fetch(std::shared_ptr<Picture> picture, std::string entry, std::string suffix, int side) {
    const std::string package = house_ads::Get_package(entry, ".");
    const auto file = house_ads::cacheFile(runtime(), package, suffix);
    const std::string name = package + suffix;
    const AdSettings& settings = adSettingsOf(runtime());
    // A package name without a cache path reads as empty here: the picture is downloaded, and
    // writeCached later gives the reason it is not stored.
    if (std::string cached = house_ads::readCached(file, settings.maxPictureBytes); !cached.empty()) {
        const Decode decode = startDecode(runtime(), std::move(cached), name, side);
        WaitUntil decoded{[decode] { return decode.isDone(); }};  // a named wait: GCC 12 mishandles a temporary one
        co_await decoded;
        picture->texture = decode.picture();
        if (picture->texture) {
            picture->done = true;
            co_return;
        }
        std::error_code ec;
        std::filesystem::remove(file, ec);  // damaged: fetched again below
    }
    const std::string address = house_ads::Get_link(entry);
    auto request = house_ads::fetchPicture(runtime(), address);
    if (request) {
        WaitUntil done{[request] { return request->isDone(); }};
        co_await done;
    }
    if (!request || request->failed()) {
        picture->failure = ads::downloadFailure(address, request.get());
        picture->done = true;
        co_return;
    }
    const std::string bytes = request->body();
    const Decode decode = startDecode(runtime(), bytes, name, side);
    WaitUntil decoded{[decode] { return decode.isDone(); }};
    co_await decoded;
    picture->texture = decode.picture();
    if (!picture->texture) {
        picture->failure = "download failed: " + address + ": not a picture";
        picture->done = true;
        co_return;
    }
    // Only bytes that decode are cached; a picture the cache cannot take stays here.
    if (const std::string why = house_ads::writeCached(file, bytes); !why.empty())
        runtime().log().write("house ad picture " + address + " kept for this run only: " + why);
    picture->done = true;
}

}  // namespace orrin
