// Tests of what a normal user meets, files and folders it may not read or write, which the
// superuser's rights would pass over. Started by the superuser, as CI starts the suites,
// such a test goes on in a child that has become an unprivileged user; started by a normal
// user, it runs as it stands.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace testing_support {

// Whom the superuser becomes: nobody, in nogroup and no other group.
constexpr uid_t kNormalUserId = 65534;
constexpr gid_t kNormalGroupId = 65534;

// From its making to the end of its scope the test runs as a normal user:
//
//     const testing_support::AsNormalUser normalUser({folder_.Path()});
//     if (normalUser.RestRunsInChild()) {
//         return;
//     }
//
// For the superuser the process forks there. The child becomes the normal user, runs the
// rest of the scope and ends at its close, sending each result (a failure's text and place)
// to the parent as it comes; the parent skips the rest and, when the object goes, waits for
// the child and records its results as the test's. The folders named are handed to the
// normal user first, with everything in them, so that they are the user's own as a user's
// files are; they stay the test's to remove. A fatal assertion ends the child's part only,
// and in the child HasFatalFailure() does not see the failures already sent.
class AsNormalUser {
public:
    explicit AsNormalUser(const std::vector<std::string>& folders = {}) {
        if (::geteuid() != 0) {
            return;
        }
        for (const std::string& folder : folders) {
            HandOver(folder);
        }
        // Closed on exec, so that a program the child starts cannot hold the parent's read open.
        int report[2];
        if (::pipe2(report, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "cannot run the test as a normal user: " << std::strerror(errno);
            role_ = Role::Parent;
            return;
        }
        // What the parent has buffered must not be written again by the child.
        std::fflush(nullptr);
        child_ = ::fork();
        if (child_ < 0) {
            ADD_FAILURE() << "cannot run the test as a normal user: " << std::strerror(errno);
            ::close(report[0]);
            ::close(report[1]);
            role_ = Role::Parent;
            return;
        }
        if (child_ == 0) {
            ::close(report[0]);
            role_ = Role::Child;
            sender_.emplace(report[1]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNormalGroupId) != 0 ||
                ::setuid(kNormalUserId) != 0) {
                ADD_FAILURE() << "cannot become the normal user: " << std::strerror(errno);
                End();
            }
            return;
        }
        ::close(report[1]);
        report_ = report[0];
        role_ = Role::Parent;
    }

    ~AsNormalUser() {
        if (role_ == Role::Child) {
            if (std::uncaught_exceptions() > 0) {
                ADD_FAILURE() << "an exception left the test";
            }
            End();
        }
        if (role_ == Role::Parent && child_ > 0) {
            TakeResults();
        }
    }

    AsNormalUser(const AsNormalUser&) = delete;
    AsNormalUser& operator=(const AsNormalUser&) = delete;

    // True in the superuser's process, which leaves the rest of the scope to the child.
    bool RestRunsInChild() const { return role_ == Role::Parent; }

private:
    enum class Role { InPlace, Parent, Child };

    // Sends every result of the child's part down the pipe as it is reported, without the
    // traces the parent adds again when it records the result.
    class Sender : public ::testing::ScopedFakeTestPartResultReporter {
    public:
        explicit Sender(int fd)
            : ScopedFakeTestPartResultReporter(INTERCEPT_ALL_THREADS, &unused_),
              fd_(fd),
              parentTraces_(ParentTraces()) {}
        void ReportTestPartResult(const ::testing::TestPartResult& result) override {
            std::string message = result.message();
            if (!parentTraces_.empty() && message.size() >= parentTraces_.size() &&
                message.compare(message.size() - parentTraces_.size(), std::string::npos,
                                parentTraces_) == 0) {
                message.resize(message.size() - parentTraces_.size());
                if (message.size() >= kTraceHead.size() &&
                    message.compare(message.size() - kTraceHead.size(), std::string::npos,
                                    kTraceHead) == 0) {
                    message.resize(message.size() - kTraceHead.size());
                }
            }
            std::string bytes;
            AppendNumber(bytes, static_cast<std::int32_t>(result.type()));
            AppendNumber(bytes, result.line_number());
            AppendText(bytes, result.file_name() == nullptr ? "" : result.file_name());
            AppendText(bytes, message);
            for (std::size_t sent = 0; sent < bytes.size();) {
                const ssize_t n = ::write(fd_, bytes.data() + sent, bytes.size() - sent);
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n <= 0) {
                    ::_exit(2);
                }
                sent += static_cast<std::size_t>(n);
            }
        }

    private:
        static constexpr std::string_view kTraceHead = "\nGoogle Test trace:";

        // The trace lines in scope at the fork, which end every message of the child's part.
        static std::string ParentTraces() {
            ::testing::TestPartResultArray probe;
            {
                const ::testing::ScopedFakeTestPartResultReporter reporter(INTERCEPT_ALL_THREADS,
                                                                           &probe);
                ADD_FAILURE();
            }
            const std::string message = probe.GetTestPartResult(0).message();
            const std::size_t head = message.find(kTraceHead);
            return head == std::string::npos ? "" : message.substr(head + kTraceHead.size());
        }
        static void AppendNumber(std::string& bytes, std::int32_t number) {
            bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
        }
        static void AppendText(std::string& bytes, const std::string& text) {
            AppendNumber(bytes, static_cast<std::int32_t>(text.size()));
            bytes += text;
        }

        ::testing::TestPartResultArray unused_;
        int fd_;
        std::string parentTraces_;
    };

    // The child ends here: it must not go back into the parent's test run.
    [[noreturn]] static void End() {
        std::fflush(nullptr);
        ::_exit(0);
    }

    // A link in the folder is handed over itself, never what it names.
    static void HandOver(const std::string& folder) {
        const auto own = [](const std::filesystem::path& path) {
            if (::lchown(path.c_str(), kNormalUserId, kNormalGroupId) != 0) {
                ADD_FAILURE() << "cannot hand " << path
                              << " to the normal user: " << std::strerror(errno);
            }
        };
        own(folder);
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator it(folder, error), end;
             !error && it != end; it.increment(error)) {
            own(it->path());
        }
        if (error) {
            ADD_FAILURE() << "cannot hand " << folder << " to the normal user: " << error.message();
        }
    }

    void TakeResults() const {
        std::string bytes;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(report_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(report_);
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }

        std::size_t at = 0;
        const auto number = [&bytes, &at](std::int32_t& value) {
            if (bytes.size() - at < sizeof value) {
                return false;
            }
            std::memcpy(&value, bytes.data() + at, sizeof value);
            at += sizeof value;
            return true;
        };
        const auto text = [&bytes, &at, &number](std::string& value) {
            std::int32_t size = 0;
            if (!number(size) || size < 0 || bytes.size() - at < static_cast<std::size_t>(size)) {
                return false;
            }
            value = bytes.substr(at, static_cast<std::size_t>(size));
            at += static_cast<std::size_t>(size);
            return true;
        };
        while (at < bytes.size()) {
            std::int32_t type = 0;
            std::int32_t line = 0;
            std::string file;
            std::string message;
            if (!number(type) || !number(line) || !text(file) || !text(message)) {
                ADD_FAILURE() << "the normal user's part of the test sent a broken result";
                break;
            }
            ::testing::internal::AssertHelper(static_cast<::testing::TestPartResult::Type>(type),
                                              file.empty() ? nullptr : file.c_str(), line,
                                              message.c_str()) = ::testing::Message();
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ADD_FAILURE() << "the normal user's part of the test ended "
                          << (WIFSIGNALED(status) ? "by signal " : "with exit code ")
                          << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
        }
    }

    Role role_ = Role::InPlace;
    pid_t child_ = -1;
    int report_ = -1;
    std::optional<Sender> sender_;
};

}  // namespace testing_support
