/*
 * Reads a list file and turns the outcome into permission to write it later. A missing file gives
 * Allowed and a failed read gives Withheld. A fault, whether found in the fields or reported by
 * the caller's take, leads to SetDamagedListAside, where the answer depends on whether the file
 * could be kept.
 */
#include "DamagedListFile.h"

#include <optional>

#include "CFile.h"
#include "KeptDamagedFile.h"
#include "Messages.h"

namespace views {

ListWrite ReadListFile(const std::string& path, const std::function<bool(std::string& bytes)>& read,
                       const std::function<std::string(const ListFields&)>& take) {
    const halvo::CFile files;
    if (!files.FileExists(path)) {
        return ListWrite::Allowed;
    }
    std::string bytes;
    if (!read(bytes)) {
        return ListWrite::Withheld;
    }
    const ListFields fields = ReadListFields(bytes);
    // The caller's take runs only on fields that were read without a fault, so it sees no partial
    // list.
    const std::string fault = fields.fault.empty() ? take(fields) : fields.fault;
    return fault.empty() ? ListWrite::Allowed : SetDamagedListAside(path, fault);
}

ListWrite SetDamagedListAside(const std::string& path, const std::string& reason) {
    const std::string native = halvo::NativePath(path);
    // The suffix is cut at the native path's length, as that spelling may differ in length from
    // path.
    const std::optional<std::string> keptNative = halvo::KeepDamagedFile(native);
    // Named as the list is named, with the kept copy's suffix.
    const std::string kept = keptNative ? path + keptNative->substr(native.size()) : std::string();
    std::string text =
        "The list file " + path + " is damaged (" + reason + "): the default list is used";
    text += kept.empty() ? ". It could not be kept under another name, so it is left as it is "
                           "and this run does not save the list."
                         : ", and the file is kept as " + kept + ".";
    halvo::ShowMessageBox(text, halvo::kMsgExclamation, "");
    return kept.empty() ? ListWrite::Withheld : ListWrite::Allowed;
}

}  // namespace views
