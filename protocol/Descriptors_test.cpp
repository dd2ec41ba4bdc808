/*
 * Checks that Descriptors lists the .proto files found on disk and that BuildAll builds them from
 * a worker thread, also while other threads build or use the same messages. Tests that depend on
 * what is still unbuilt run their body in a fresh process through ExpectNoProblemsInFreshProcess.
 * Such a body collects its findings as strings and returns them, since the parent process sees
 * just the exit code and stderr. CheckType inspects the built types, and FilledRequests supplies a
 * message whose bytes can be compared between a busy and a quiet process.
 */
#include "protocol/Descriptors.h"
#include "protocol/RequiredFields.h"

#include "protocol/club_wrappers.pb.h"
#include "protocol/req.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::MessageFactory;
using protocol::Descriptors;

// Without the environment variable the tests have to be started from the source root: the
// directory iterator that uses this path throws if there is no "protocol" folder under it.
std::filesystem::path SourceDir() {
    if (const char* source = std::getenv("FREEKICK_SOURCE_DIR"))
        return source;
    return std::filesystem::current_path();
}

// The lazy steps run once a process, so a test of them needs a process that
// has built nothing yet: the body runs in a new run of this executable and
// reports its problems on stderr.
void ExpectNoProblemsInFreshProcess(const std::function<std::vector<std::string>()>& body) {
    // The "threadsafe" style starts the executable again and runs the test up to the exit
    // statement, whereas a plain fork would inherit the descriptors already built here. Code
    // placed before that statement therefore runs in the child too and must not build any.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the verdict, 0 for an empty list and 1 otherwise.
    EXPECT_EXIT(
        {
            const std::vector<std::string> problems = body();
            for (const std::string& problem : problems)
                std::fprintf(stderr, "%s\n", problem.c_str());
            std::fflush(stderr);
            std::exit(problems.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // The flag is global to the process, so the earlier style is put back for other death tests.
    GTEST_FLAG_SET(death_test_style, style);
}

// Appends to the list instead of using gtest assertions, because it runs in the child process,
// where a failed expectation would not reach the parent.
void CheckType(const Descriptor& type, std::vector<std::string>& problems) {
    const auto* prototype = MessageFactory::generated_factory()->GetPrototype(&type);
    // Compares addresses: a descriptor is unique within its pool, so the prototype has to point at
    // this very object and not at an equal copy.
    if (prototype == nullptr || prototype->GetDescriptor() != &type || prototype->GetReflection() == nullptr)
        problems.push_back(type.full_name() + ": no generated prototype with reflection");
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor& field = *type.field(i);
        if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && field.message_type() == nullptr)
            problems.push_back(field.full_name() + ": no message type");
        // The two accessors return null for fields of other kinds, hence the test of cpp_type()
        // first. An enumeration field needs its default value as well as its type.
        if (field.cpp_type() == FieldDescriptor::CPPTYPE_ENUM &&
            (field.enum_type() == nullptr || field.default_value_enum() == nullptr))
            problems.push_back(field.full_name() + ": no enumeration or default");
    }
    for (int i = 0; i < type.nested_type_count(); ++i)
        CheckType(*type.nested_type(i), problems);
}

TEST(DescriptorsTest, NamesEveryProtoFileOfTheProtocolFolder) {
    // Files that nothing imports (such as the envelope around req) count too.
    std::set<std::string> onDisk;
    // Searched recursively, so .proto files in subfolders count as well. generic_string() gives
    // forward slashes on each platform, matching registered names such as "protocol/req.proto".
    const std::filesystem::path folder = SourceDir() / "protocol";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".proto")
            onDisk.insert("protocol/" + entry.path().lexically_relative(folder).generic_string());
    }
    ASSERT_FALSE(onDisk.empty()) << "no .proto file under " << folder;

    const std::vector<std::string> names = Descriptors::FileNames();
    // Set equality works both ways: it catches a file on disk that is not linked in and a
    // registered name with no file behind it. The order is checked on the vector, since a set
    // would sort the names itself.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), onDisk);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST(DescriptorsTest, AWorkerBuildsEveryFileForTheMainThread) {
    ExpectNoProblemsInFreshProcess([] {
        std::vector<std::string> problems;
        const DescriptorPool& pool = *DescriptorPool::generated_pool();
        // Reads the registration database, not the pool, so listing the names leaves the files
        // unbuilt.
        const std::vector<std::string> names = Descriptors::FileNames();
        size_t builtBefore = 0;
        for (const std::string& name : names)
            builtBefore += pool.InternalIsFileLoaded(name) ? 1 : 0;
        // Some files may be loaded at this point, but if all of them are, the worker has nothing
        // left to prove.
        if (builtBefore == names.size())
            problems.push_back("every file was built before the worker ran: the test shows nothing");

        std::thread worker([] { Descriptors::BuildAll(); });
        worker.join();

        for (const std::string& name : names) {
            // This question has to come before FindFileByName, which would build a missing file on
            // the spot and hide that the worker had skipped it.
            if (!pool.InternalIsFileLoaded(name)) {
                problems.push_back(name + ": not built by the worker");
                continue;
            }
            const auto* file = pool.FindFileByName(name);
            for (int i = 0; i < file->message_type_count(); ++i)
                CheckType(*file->message_type(i), problems);
        }
        return problems;
    });
}

// What a client sends first: its session state and a club request.
protocol::req FilledRequests() {
    protocol::req r;
    r.set_type(protocol::req::ClubRequest);
    auto* clubs = r.mutable_clubs_wrapper_request_data();
    clubs->mutable_get_clubs_data_request()->add_club_ids("c1");
    auto* state = r.mutable_session_state_data();
    state->set_user_id("u1");
    state->mutable_free_coins_bonus()->set_delta_amount(500);
    // Comes last because the records it completes have to exist first; the mutable_ calls above
    // create them.
    protocol::RequiredFields::FillDefaults(r);
    return r;
}

TEST(DescriptorsTest, RunsTwiceAndBesideTheMainThreadsFirstMessages) {
    ExpectNoProblemsInFreshProcess([] {
        std::vector<std::string> problems;
        // Each is written by one thread and read after that thread is joined, so no lock is
        // needed.
        size_t first = 0, second = 0;
        std::thread a([&] { first = Descriptors::BuildAll(); });
        std::thread b([&] { second = Descriptors::BuildAll(); });
        // Built between the start of the workers and their joins, so it can meet files that are
        // still half built.
        const protocol::req during = FilledRequests();
        a.join();
        b.join();
        // BuildAll counts the types it visits and not those newly built, so a third run over
        // finished descriptors must return the same number.
        const size_t again = Descriptors::BuildAll();

        if (first == 0 || first != second || first != again)
            problems.push_back("message types visited: " + std::to_string(first) + ", " + std::to_string(second) +
                               ", " + std::to_string(again));
        // One field of the club wrapper and two of the session state stand for the required fields
        // that FilledRequests leaves to FillDefaults.
        if (!during.clubs_wrapper_request_data().has_inner_type() ||
            !during.session_state_data().has_current_game_state() || !during.session_state_data().has_user_coins())
            problems.push_back("filled beside the workers, a required field is still unset");
        // A required record that is absent stays absent: the message is partial.
        if (during.SerializePartialAsString() != FilledRequests().SerializePartialAsString())
            problems.push_back("filled beside the workers, the request differs from one filled alone");
        return problems;
    });
}

} // namespace
