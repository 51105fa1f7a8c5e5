// A self-signed certificate, made for one test and removed after it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/process/child_process.h"
#include "support/temp_folder.h"

namespace tilehaven::test {

class Certificate {
 public:
  // `subject` is "IP:<address>" or "DNS:<name>".
  explicit Certificate(const std::string& subject) {
    const ProcessResult made =
        RunProcess({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                    "-subj", "/CN=Test peer", "-addext", "subjectAltName=" + subject, "-keyout", Key(), "-out", File()},
                   {}, {.captureErrors = true});
    if (made.exitStatus != 0) throw std::runtime_error(made.output);
  }

  std::filesystem::path File() const { return folder.Path() / "certificate.pem"; }
  // What makes a Node peer serve with it.
  std::vector<std::string> PeerArguments() const { return {"--cert", File(), "--key", Key()}; }

 private:
  std::filesystem::path Key() const { return folder.Path() / "key.pem"; }

  TempFolder folder;
};

struct TrustCase {
  std::string subject;
  std::string host;
  bool trusted;
  bool accepted;
};

// Both clients must judge these alike.
inline const TrustCase TRUST_CASES[] = {
    {"IP:127.0.0.1", "127.0.0.1", true, true},   {"DNS:localhost", "localhost", true, true},
    {"IP:127.0.0.1", "127.0.0.1", false, false}, {"DNS:other.test", "localhost", true, false},
    {"DNS:localhost", "127.0.0.1", true, false},
};

}  // namespace tilehaven::test
