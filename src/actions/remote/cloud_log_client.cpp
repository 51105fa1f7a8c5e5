/*
 * Sends single events to a stream of the cloud log service and sorts its answers into a few
 * outcomes. A public method builds the request's body, Call adds group and stream, and Post signs
 * it and waits for the response. Call then reads the response into a Reply and makes the Result
 * from it. The client does not remember sequence tokens: the caller gets one with each result and
 * passes it to the next put.
 */
#include "actions/remote/cloud_log_client.h"

#include "actions/server/lookup.h"
#include "base/format.h"
#include "base/run_state_fwd.h"
#include "model/codec/json_value.h"
#include "platform/settings.h"

namespace tilehaven::actions {
namespace {

using model::JsonValue;
using Members = OrderedMap<std::string, JsonValue>;
using Outcome = CloudLogClient::Outcome;

// Short, since the game is frozen meanwhile.
constexpr std::chrono::seconds CALL_TIMEOUT{3};

// One record serves answers and rejections alike. Members that a body does not have stay empty, so
// an empty rejection means that the service named no error.
struct Reply {
  DECLARE_STRUCT(Reply);
  std::string rejection;
  std::optional<std::string> nextSequenceToken;
  std::optional<std::string> expectedSequenceToken;
  std::string message;
};
DEFINE_CLASS(Reply, "CloudLogReply", FIELD_AS(rejection, "__type"), FIELD(nextSequenceToken),
             FIELD(expectedSequenceToken), FIELD(message));

// The name may come with a namespace before it.
Outcome OutcomeOf(std::string_view rejection) {
  // Only the end is compared, so "some.prefix#ResourceNotFoundException" matches too. An empty or
  // unfamiliar name falls through to Failed.
  if (rejection.ends_with("ResourceNotFoundException")) return Outcome::NoSuchStream;
  if (rejection.ends_with("InvalidSequenceTokenException")) return Outcome::WrongToken;
  if (rejection.ends_with("DataAlreadyAcceptedException")) return Outcome::AlreadyAccepted;
  if (rejection.ends_with("InvalidParameterException")) return Outcome::InvalidParameter;
  return Outcome::Failed;
}

platform::HttpResponse Post(std::string_view operation, const Members& body) {
  const platform::Settings& settings = Use<platform::Settings>();
  if (settings.remoteLogUrl.empty() || settings.remoteLogAccessKeyId.empty() || settings.remoteLogSecretKey.empty()) {
    // This takes the same way as a broken connection, so callers need no special case: no
    // rejection is read, and the outcome is Failed.
    return platform::HttpResponse::NetworkError("The remote log is not set up");
  }
  auto request = platform::HttpRequest::Post(settings.remoteLogUrl, model::JsonUtil::ToJson(body),
                                             "application/x-amz-json-1.1", CALL_TIMEOUT);
  request.headers.emplace_back("X-Amz-Target", Format("Logs_20140328.{0}", operation));
  // The signature covers the host, so a redirected request would no longer match it.
  request.redirectLimit = 0;
  request.signing = {.region = settings.remoteLogRegion,
                     .service = "logs",
                     .accessKeyId = settings.remoteLogAccessKeyId,
                     .secretAccessKey = settings.remoteLogSecretKey};
  return Use<platform::HttpClient>().SendAndWait(std::move(request));
}

CloudLogClient::Result Call(std::string_view operation, const std::string& group, const std::string& stream,
                            Members body = {}) {
  // The body is taken by value, so these members are added to Call's own copy. For a request
  // without further content they are the whole body.
  body["logGroupName"] = JsonValue::Of(group);
  body["logStreamName"] = JsonValue::Of(stream);
  const platform::HttpResponse response = Post(operation, body);
  const Shared<Reply> read = ReadRecord<Reply>(response.body);
  // A body that cannot be read counts as an empty reply, and the response alone then decides.
  const Reply reply = read ? *read : Reply();
  // The next token comes from a different member in each case: nextSequenceToken after an answer,
  // expectedSequenceToken after a rejection.
  if (response.Succeeded()) return {Outcome::Answered, response.status, reply.nextSequenceToken, {}, {}};
  return {OutcomeOf(reply.rejection), response.status, reply.expectedSequenceToken,
          reply.rejection.empty() ? response.error : reply.rejection, reply.message};
}

}  // namespace

CloudLogClient::Result CloudLogClient::PutLogEvent(DateTime time, const std::string& message,
                                                   const std::optional<std::string>& token) const {
  Members event;
  // Milliseconds since 1970: midnight UTC on 1 January 2024 is 1704067200000.
  event["timestamp"] = JsonValue::Of(time.ToUnixMilliseconds());
  event["message"] = JsonValue::Of(message);
  Members body;
  // The service expects a list of events, and this one always holds exactly one.
  body["logEvents"] = JsonValue::Of(std::vector{event});
  // Without a token the member is left out altogether, not sent empty.
  if (token) body["sequenceToken"] = JsonValue::Of(*token);
  return Call("PutLogEvents", group, stream, std::move(body));
}

CloudLogClient::Result CloudLogClient::CreateLogStream() const { return Call("CreateLogStream", group, stream); }

}  // namespace tilehaven::actions
