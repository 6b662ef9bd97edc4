#pragma once
// A bucket on the local disk, for playing and demonstrating downloads without
// a network: every request is answered from the files below one folder. The
// URL's host is ignored; its path names a file ("/android/levels15" is
// <folder>/android/levels15); "/?list-type=2" lists every file as the key
// listing a bucket would send (<Contents><Key>name</Key></Contents> ...).
// Missing files answer 404, paths that climb out of the folder 403. Answers
// arrive a few pumps later, with the progress climbing, as real ones would.

#include <filesystem>

#include "engine/services/FakeWebRequests.h"

class FolderWebRequests : public FakeWebRequests {
public:
    explicit FolderWebRequests(std::filesystem::path folder, int updatesPerAnswer = 3);

    const std::filesystem::path& Folder() const { return folder_; }

private:
    Response Answer(const std::string& url) const;

    std::filesystem::path folder_;
    int updates_;
};
