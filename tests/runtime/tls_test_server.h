// A real HTTPS server for the download tests: nginx on a free loopback port,
// with a certificate authority and a certificate for "localhost" that the test
// makes with openssl, serving a folder. Its access log tells what was fetched.
// Without nginx or openssl the server says so, and the test fails clearly.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

// Owns one nginx child process and the files it needs under `folder_`. A failure in the
// constructor is not thrown but kept in `problem_`, so a test must look at problem() before it
// uses the port.
class TlsTestServer {
public:
    // `rateLimit`: bytes a second for each answer (0: no limit), for downloads that must take a while.
    explicit TlsTestServer(std::filesystem::path folder, long rateLimit = 0) : folder_(std::move(folder))
    {
        // Creates `folder_` itself too, which the certificates and the configuration are written
        // into.
        std::filesystem::create_directories(folder_ / "www");
        std::filesystem::create_directories(folder_ / "temp");
        if (!makeCertificates()) {
            problem_ = "openssl could not make the test certificates (is openssl installed?)";
            return;
        }
        // Each attempt picks a new port, as another process may take the last one before nginx
        // binds it. A missing nginx ends the loop early; this matches the first words of the
        // message set in start(), so the two must change together.
        for (int attempt = 0; attempt < 5 && pid_ <= 0 && !problem_.starts_with("nginx is not"); ++attempt)
            start(rateLimit);
    }
    ~TlsTestServer() { stop(); }
    // A copy would hold the same pid, and its destructor would signal a process already reaped.
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    // Empty when the server runs.
    const std::string& problem() const { return problem_; }
    int port() const { return port_; }
    std::filesystem::path www() const { return folder_ / "www"; }
    std::string caFile() const { return (folder_ / "ca.pem").string(); }
    // Reads the file anew on each call; a file that cannot be opened gives an empty string.
    std::string accessLog() const
    {
        std::ifstream in(folder_ / "access.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Waits until nginx has exited. A test may call this early: `pid_` is then -1 and the
    // destructor's call does nothing.
    void stop()
    {
        // kill() with -1 would signal every process the user may signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    bool run(const std::string& command) const { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

    // The third command signs the request of the second with the authority of the first, and &&
    // stops at the first failure. -nodes leaves the keys without a passphrase, which nobody could
    // type here.
    bool makeCertificates() const
    {
        const std::string d = folder_.string();
        // Clients check the host name against this extension. The temporary stream closes with the
        // statement, so openssl reads a complete file.
        std::ofstream(folder_ / "server.ext") << "subjectAltName = DNS:localhost\n";
        return run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=OrbiloTestCA -keyout " + d +
                   "/ca.key -out " + d + "/ca.pem") &&
               run("openssl req -newkey rsa:2048 -nodes -subj /CN=localhost -keyout " + d + "/server.key -out " + d +
                   "/server.csr") &&
               run("openssl x509 -req -days 2 -in " + d + "/server.csr -CA " + d + "/ca.pem -CAkey " + d +
                   "/ca.key -CAcreateserial -extfile " + d + "/server.ext -out " + d + "/server.pem");
    }

    // Binding to port 0 lets the kernel choose, and getsockname tells which port it chose. Returns
    // 0 on failure.
    static int freePort()
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(s);
        return port;
    }

    // Only a TCP connect, without a TLS handshake.
    static bool accepts(int port)
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(s);
        return ok;
    }

    // Ends in one of two states: `pid_` set and `problem_` empty, or the child reaped and
    // `problem_` set.
    void start(long rateLimit)
    {
        port_ = freePort();
        const std::string d = folder_.string();
        const std::string t = d + "/temp";
        // "daemon off" keeps nginx in the forked process, so the pid from fork is the one to
        // signal and wait for.
        std::ofstream(folder_ / "nginx.conf")
            << "daemon off;\nworker_processes 1;\npid " << d << "/nginx.pid;\nerror_log " << d << "/error.log;\n"
            << "events { worker_connections 32; }\n"
            << "http {\n  access_log " << d << "/access.log;\n"
            << "  client_body_temp_path " << t << "; proxy_temp_path " << t << "; fastcgi_temp_path " << t
            << "; uwsgi_temp_path " << t << "; scgi_temp_path " << t << ";\n"
            << "  default_type application/octet-stream;\n"
            << "  server {\n    listen 127.0.0.1:" << port_ << " ssl;\n    server_name localhost;\n"
            << "    ssl_certificate " << d << "/server.pem;\n    ssl_certificate_key " << d << "/server.key;\n"
            << "    root " << d << "/www;\n"
            << (rateLimit > 0 ? "    limit_rate " + std::to_string(rateLimit) + ";\n" : "") << "  }\n}\n";
        const pid_t child = ::fork();
        if (child == 0) {
            // nginx goes with the test even when the test dies, and keeps none of the
            // test's output open (a runner waits for those to close): its logs are files.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int nothing = ::open("/dev/null", O_RDWR);
            ::dup2(nothing, STDIN_FILENO);
            ::dup2(nothing, STDOUT_FILENO);
            ::dup2(nothing, STDERR_FILENO);
            ::execlp("nginx", "nginx", "-p", d.c_str(), "-c", (d + "/nginx.conf").c_str(), nullptr);
            ::_exit(127);
        }
        // 100 tries 50 ms apart give nginx about five seconds.
        for (int i = 0; i < 100; ++i) {
            if (accepts(port_)) {
                pid_ = child;
                problem_.clear();
                return;
            }
            int status = 0;
            // WNOHANG returns 0 while the child runs. Once it has exited this call reaps it, so no
            // kill follows; 127 is the code the child gives when execlp fails.
            if (::waitpid(child, &status, WNOHANG) == child) {
                problem_ = WEXITSTATUS(status) == 127 ? "nginx is not installed (tools/setup installs nginx-light)"
                                                      : "nginx did not start: see " + d + "/error.log";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(child, SIGTERM);
        ::waitpid(child, nullptr, 0);
        problem_ = "nginx did not answer on port " + std::to_string(port_);
    }

    std::filesystem::path folder_;
    std::string problem_;
    int port_ = 0;
    // Above 0 only while there is a child to stop.
    pid_t pid_ = -1;
};
