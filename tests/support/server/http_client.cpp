#include "support/server/http_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <nlohmann/json.hpp>
#include <thread>

namespace test_support {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

HttpReply HttpCall(std::uint16_t port, const std::string& method, const std::string& target,
                   const std::string& body, std::chrono::milliseconds timeout) {
  HttpReply reply;
  try {
    net::io_context io;
    beast::tcp_stream stream(io);
    stream.expires_after(timeout);
    stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    // The 11 is HTTP/1.1 in Beast's notation.
    http::request<http::string_body> request{http::string_to_verb(method), target, 11};
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/json");
    request.body() = body;
    // Sets Content-Length from the body, so it has to follow the assignment of the body.
    request.prepare_payload();
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    reply.status = static_cast<int>(response.result_int());
    reply.body = response.body();
    // Names keep the case the server sent, and a repeated header keeps only its last value.
    for (const auto& field : response)
      reply.headers[std::string(field.name_string())] = std::string(field.value());
  } catch (const std::exception& error) {
    reply.error = error.what();
  }
  return reply;
}

HttpReply PostRun(std::uint16_t port, const std::string& code, const std::string& name,
                  const std::string& install) {
  return HttpCall(port, "POST", "/api/runs",
                  nlohmann::json{{"code", code}, {"name", name}, {"install", install}}.dump());
}

RawReply RawExchange(std::uint16_t port, const std::vector<std::string>& pieces,
                     std::chrono::milliseconds pause, std::chrono::milliseconds timeout) {
  RawReply reply;
  const Clock::time_point start = Clock::now();
  try {
    net::io_context io;
    beast::tcp_stream stream(io);
    stream.expires_after(timeout);
    stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      // No pause before the first piece: three pieces 100 ms apart sleep 200 ms in all.
      if (i > 0) std::this_thread::sleep_for(pause);
      beast::error_code error;
      net::write(stream, net::buffer(pieces[i]), error);
      if (error) break;  // the server has given up on us: read what it said
    }
    char chunk[4096];
    for (;;) {
      beast::error_code error;
      const std::size_t got = stream.read_some(net::buffer(chunk), error);
      // Appended before the error is looked at, so bytes that arrive along with it are kept. The
      // server's closing shows up as an error too, which is how the loop ends; a complete answer
      // on a connection left open does not end it.
      reply.text.append(chunk, got);
      if (error) break;
    }
  } catch (const std::exception&) {
  }
  reply.took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  // In "HTTP/1.1 404 Not Found" the code starts at index 9, so twelve characters are the least
  // that hold it. Other text leaves the status at 0.
  if (reply.text.starts_with("HTTP/1.1 ") && reply.text.size() >= 12)
    reply.status = std::stoi(reply.text.substr(9, 3));
  return reply;
}

}  // namespace test_support
