/*
 * Turns the sections of the configuration's JSON into records, with one constructor for each
 * section that reads its fields by name in the initializer list. Nothing here changes a record
 * after it is built, so new settings mean a new record. Where a field may be left out, its
 * fallback stands beside its name.
 */
#include "game/core/configuration/ConfigurationData.h"

#include "core/net/IConnectionConfig.h"
#include "core/util/ReflectUtil.h"
#include "game/core/Config.h"

namespace duzeva::game {

using namespace core::ReflectUtil;

// The addresses are kept as the file has them, placeholders included; filling those in is left to
// the code that uses them. Only `store_url` is read as optional, since a device with its own store
// needs none.
GatewaysData::GatewaysData(const Value& data)
    : loginUrl(getTextField(data, "login_url")),
      gdprUrl(getTextField(data, "gdpr_url")),
      connectUrl(getTextField(data, "connect_url")),
      lostPasswordUrl(getTextField(data, "lost_password_url")),
      logUrl(getTextField(data, "log_url")),
      qpyApiUrl(getTextField(data, "qpy_api_url")),
      storeUrl(getTextField(data, "store_url", false)),
      avatarUrl(getTextField(data, "avatar_url")),
      fbAvatarUrl(getTextField(data, "fb_avatar_url")),
      deleteAccountUrl(getTextField(data, "delete_account_url")),
      cancelAccountDeletionUrl(getTextField(data, "cancel_account_deletion_url")) {}

UrlsData::UrlsData(const Value& data)
    : termsUrl(getTextField(data, "terms")),
      privacyUrl(getTextField(data, "privacy")),
      supportUrl(getTextField(data, "support")),
      forumUrl(getTextField(data, "forum")),
      fanpageUrl(getTextField(data, "fanpage")) {}

ConnectionData::ConnectionData(const Value& data)
    : resendMessageDelay(getIntField(data, "resend_message_delay")),
      resendMessageMaxDelay(
          getIntField(data, "resend_message_max_delay", false, core::IConnectionConfig::DEFAULT_RESEND_MAX_DELAY_MS)),
      logErrorAfterResendCountReachValue(getIntField(data, "log_error_after_resend_count_reach_value")) {}

// An interval of -1 equals `NO_PERIODIC_SENDING` and keeps `ConnectionService` from starting its
// timer.
ConnectionServiceData::ConnectionServiceData(const Value& data)
    : _maxTasksInCollection(getIntField(data, "max_tasks_in_collection")),
      _sendingCollectionIntervalMs(getIntField(data, "sending_collection_interval_ms")),
      _forceSendTask(getBoolField(data, "force_send_task")) {}

// An empty section apart from `hashed_content` gives a retry timeout of 10 seconds and a countdown
// of -1, so the main server is never given up.
ContentData::ContentData(const Value& data)
    : hashedContent(getBoolField(data, "hashed_content")),
      resourceLoaderRetryTimeoutSec(getIntField(data, "resource_loader_retry_timeout_sec", false, 10)),
      permanentlySwitchToFallbackUrlCountdown(
          getIntField(data, "permanently_switch_to_fallback_url_countdown", false, -1)) {}

TrackingData::TrackingData(const Value& data)
    : target(getStringField(data, "target")),
      token(getStringField(data, "token")),
      debug(getBoolField(data, "debug")) {}

// Without its field the restart limit is -1, which turns the restart off.
CommonData::CommonData(const Value& data)
    : restartAppAfterReactivatedMin(getIntField(data, "restart_app_after_reactivated_min", false, -1)),
      mobileDimensionMaxInch(
          getFloatField(data, "mobile_dimension_max_inch", false, Config::MOBILE_DIMENSION_MAX_INCH)),
      billingDebug(getBoolField(data, "billing_debug", false)) {}

} // namespace duzeva::game
