// The notices wait here until the host's loop takes them: the save files are written inside a
// frame, where nothing may be shown.
#include "backup/save_status.h"

#include <utility>

namespace {

std::vector<SaveNotice> pending;

} // namespace

void PostSaveNotice(SaveNotice notice) {
    pending.push_back(std::move(notice));
}

bool SaveNoticesPending() {
    return !pending.empty();
}

std::vector<SaveNotice> TakeSaveNotices() {
    return std::exchange(pending, {});
}
