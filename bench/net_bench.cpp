// Round trips through the server connection over loopback TLS: one request
// out, the server's answer of the same size back and handled as a main-thread
// task, one at a time. Frames run with no game time passing.
#include "net/ServerConnection.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <thread>

#include "core/TaskExecutorScript.h"
#include "net/ServerConnectionServices.h"
#include "testing/ConnectionTestSupport.h"
#include "testing/EngineFixture.h"
#include "testing/GameServerTestPeer.h"

namespace {

using protocol::req;

// Measures request and answer pairs between a real client connection and a test peer in the same
// process. The peer echoes the payload, the connection logs in first, and the timed loop then
// sends one request and steps frames until the handler has counted its answer. The handler shares
// a local counter with that loop.
std::string RandomText(size_t size) {
  std::mt19937 random(7);
  // Letters run from '!' to '~', so the text is printable and has no spaces; the fixed seed
  // repeats it from run to run.
  std::uniform_int_distribution<int> letter('!', '~');
  std::string text(size, ' ');
  for (char& c : text) c = static_cast<char>(letter(random));
  return text;
}

void BM_RoundTrip(benchmark::State& state) {
  const size_t payload = static_cast<size_t>(state.range(0));
  freekick::testing::TestCertificates certificates;
  freekick::testing::GameServerTestPeer peer(certificates.Good());
  // The answer carries the request's payload back.
  peer.SetResponder([](const req& request, std::vector<req>& replies) {
    if (request.type() != req::UserInfoRequest) return;
    req answer;
    answer.set_type(req::ServerTimeResponse);
    answer.set_user_info_request_data(request.user_info_request_data());
    replies.push_back(answer);
  });

  EngineHarness harness;
  engine::GameObject::Create("TaskExecutor")->AddComponent<TaskExecutorScript>();
  engine::GameObject* go = engine::GameObject::Create("ServerConnection");
  // Kept inactive until the server list and CA file are set, so activation finds both in place.
  go->SetActive(false);
  ServerConnection* sc = go->AddComponent<ServerConnection>();
  sc->serverDataList = freekick::testing::ServersAt(peer.Port());
  sc->extraCaFile = certificates.CaFile().string();
  go->SetActive(true);
  sc->LoginToServer();
  // Gives up after 20000 tries, which is at least 4 s of sleeping.
  for (int i = 0; i < 20000 && !sc->SessionStateArrived(); ++i) {
    harness.Step(0.0);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!sc->SessionStateArrived()) {
    state.SkipWithError("no session");
    return;
  }

  uint64_t answers = 0;
  sc->SetMessageHandler(req::ServerTimeResponse, [&answers](const req&) { ++answers; });
  req request;
  request.set_type(req::UserInfoRequest);
  request.set_user_info_request_data(RandomText(payload));

  for (auto _ : state) {
    const uint64_t expected = answers + 1;
    sc->SendRequest(request, false, true);
    while (answers < expected) harness.Step(0.0);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  // Payload counts once each way: 10 KiB gives 20480 bytes per round trip, without message or TLS
  // overhead.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * payload * 2));
  // Destroyed while the counter that the handler refers to still exists.
  engine::Object::DestroyImmediate(go);
  harness.Step(0.0);
}

BENCHMARK(BM_RoundTrip)->Arg(100)->Arg(10 * 1024)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
