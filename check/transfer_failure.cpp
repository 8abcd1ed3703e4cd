/*
 * Folds libcurl's many result codes into the few failures the check tells apart, with a single
 * switch and no state.
 */
#include "check/transfer_failure.h"

namespace check {

TransferFailure FailureOf(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return TransferFailure::Timeout;
    case CURLE_COULDNT_CONNECT:
      return TransferFailure::Refused;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      return TransferFailure::Reset;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return TransferFailure::NoSuchHost;
    // In newer libcurl CURLE_SSL_CACERT has the value of CURLE_PEER_FAILED_VERIFICATION, so a case
    // for it as well would be a duplicate and not compile.
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
      return TransferFailure::Tls;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return TransferFailure::NotAsked;
    case CURLE_ABORTED_BY_CALLBACK:
      return TransferFailure::Cancelled;
    // CURLE_OK would land here too, so a caller asks only about a transfer that failed.
    default:
      return TransferFailure::NotHttp;
  }
}

}  // namespace check
