#include "core/platform/GetUrlUtil.h"

#include "host/System.h"
#include "runtime/Encoding.h"

namespace duzeva::core::GetUrlUtil {

void getUrl(const std::string& url) {
    host::system().openUrl(url);
}

std::string createUrlParamString(const std::vector<std::pair<std::string, std::string>>& params) {
    return encoding::queryString(params);
}

} // namespace duzeva::core::GetUrlUtil
