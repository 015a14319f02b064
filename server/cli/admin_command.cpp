/*
 * Runs the school-side admin commands on an existing database. runAdmin answers help first, then
 * opens the storage and hands the remaining words to runAdminAction, which finds the command in
 * one table, parses its options and calls its action with the current time. Actions validate their
 * input, write results to the given stream and report trouble by throwing; runAdmin turns a
 * UsageError into exit code 2 and other exceptions into 1. The help texts are built from the same
 * table, so a new command needs its function and one entry there.
 */
#include "server/cli/admin_command.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>

#include "server/cli/options.h"
#include "server/http/text_checks.h"
#include "server/security/password_hasher.h"
#include "server/storage/open_storage.h"

namespace lawh::server {

namespace {

// Both limits count code points, not bytes, so a name of 100 Arabic letters fits although it takes
// 200 bytes in UTF-8.
constexpr std::size_t kMaxName = 100;
constexpr std::size_t kMaxText = 2000;

// Reads one text option and applies the checks the storage calls rely on. The multiline flag is
// passed on to the control-character check, for texts that may span lines.
std::string checkedText(const Options& o, const std::string& name, std::size_t max_chars, bool multiline,
                        bool required) {
  std::string text = required ? o.required(name) : o.get(name);
  // UTF-8 validity is tested first, so the later checks see well-formed text only.
  if (!isValidUtf8(text) || hasControlCharacters(text, multiline) || codePointCount(text) > max_chars)
    throw UsageError("--" + name + " must be UTF-8 text of at most " + std::to_string(max_chars) +
                     " characters");
  return text;
}

// Reads a required id from 1 to 9007199254740991, which is 2^53 - 1. The has() test comes first so
// that a missing option is reported as missing and not as a bad number.
Id idOption(const Options& o, const std::string& name) {
  if (!o.has(name)) throw UsageError("--" + name + " is required");
  return o.number(name, 0, 1, 9007199254740991LL);
}

// Looks up a school's name or throws. The commands here call it for the throw alone and drop the
// name, as a check that the school exists before they go on.
std::string schoolOf(Storage& storage, Id school_id) {
  auto name = storage.schoolName(school_id);
  if (!name) throw std::runtime_error("no school has id " + std::to_string(school_id));
  return *name;
}

// The student's enrolment at this school; refused for any other child.
Enrolment studentOf(Storage& storage, Id school_id, Id kid_id) {
  auto enrolment = storage.enrolment(kid_id);
  // A child without any enrolment and one enrolled at another school are refused with the same
  // message.
  if (!enrolment || enrolment->school_id != school_id)
    throw std::runtime_error("child " + std::to_string(kid_id) + " is not a student of school " +
                             std::to_string(school_id));
  return *enrolment;
}

// Finds the account a child belongs to, which is the receiver of messages and notifications about
// that child. It also serves as the check that the child exists.
Id parentOf(Storage& storage, Id kid_id) {
  auto account = storage.kidAccount(kid_id);
  if (!account) throw std::runtime_error("no child has id " + std::to_string(kid_id));
  return *account;
}

using Action = void (*)(Storage&, const Options&, std::ostream&, const std::string& now);

// Prints the bare id on its own line, so a script can pass it on as --school to the other
// commands.
void createSchool(Storage& storage, const Options& o, std::ostream& out, const std::string& now) {
  std::string name = checkedText(o, "name", kMaxName, false, true);
  out << storage.createSchool(name, now) << "\n";
}

// The way to find the id that --kid expects: one child per line, id and name parted by a tab.
void listKids(Storage& storage, const Options& o, std::ostream& out, const std::string&) {
  auto account = storage.accountByEmail(o.required("email"));
  if (!account) throw std::runtime_error("no account has this e-mail");
  for (const auto& kid : storage.kids(account->id)) out << kid.id << "\t" << kid.data.name << "\n";
}

// Makes a child a student of a school. Both ids are checked before the write, so an unknown one
// gives a clear message and stores nothing.
void enrol(Storage& storage, const Options& o, std::ostream& out, const std::string& now) {
  Id school = idOption(o, "school");
  Id kid = idOption(o, "kid");
  schoolOf(storage, school);
  parentOf(storage, kid);
  // Arguments are evaluated before the call, so a bad --class throws before storage is touched.
  storage.enrol(kid, school, checkedText(o, "class", kMaxName, false, false), now);
  out << "child " << kid << " is a student of school " << school << "\n";
}

// Sends a message from a school to the parent of one of its students. The enrolment is needed
// twice: it proves the child is this school's and supplies the class name.
void message(Storage& storage, const Options& o, std::ostream& out, const std::string& now) {
  Id school = idOption(o, "school");
  Id kid = idOption(o, "kid");
  std::string text = checkedText(o, "text", kMaxText, true, true);
  schoolOf(storage, school);
  Enrolment enrolment = studentOf(storage, school, kid);
  Message m;
  // Here the sender is the school's id and the receiver an account's, the reverse of what a
  // parent's post through the API stores.
  m.from_user_id = school;
  m.to_user_id = parentOf(storage, kid);
  m.kid_class_id = enrolment.class_name;
  m.content = text;
  m.date = now;
  out << storage.addMessage(m) << "\n";
}

// Like message, but stored as a notification, which carries the school's id in a field of its own
// and no class. studentOf is called just for its check.
void notify(Storage& storage, const Options& o, std::ostream& out, const std::string& now) {
  Id school = idOption(o, "school");
  Id kid = idOption(o, "kid");
  std::string text = checkedText(o, "text", kMaxText, true, true);
  schoolOf(storage, school);
  studentOf(storage, school, kid);
  Notification n;
  n.school_id = school;
  n.to_user_id = parentOf(storage, kid);
  n.content = text;
  n.date = now;
  out << storage.addNotification(n) << "\n";
}

// Adds an event to a school and prints its id. The title is required; the other texts may be left
// out.
void event(Storage& storage, const Options& o, std::ostream& out, const std::string&) {
  Id school = idOption(o, "school");
  schoolOf(storage, school);
  // Braces evaluate their values from left to right, so the first bad option in this order is the
  // one reported. The values fill EventData by position. The limits 10 and 5 are the lengths of
  // YYYY-MM-DD and HH:MM.
  EventData e{
      checkedText(o, "title", kMaxName, false, true),     checkedText(o, "content", kMaxText, true, false),
      checkedText(o, "location", kMaxName, false, false), checkedText(o, "date-from", 10, false, false),
      checkedText(o, "date-to", 10, false, false),        checkedText(o, "class", kMaxName, false, false),
      checkedText(o, "time-from", 5, false, false),       checkedText(o, "time-to", 5, false, false)};
  out << storage.addEvent(school, e) << "\n";
}

void inbox(Storage& storage, const Options& o, std::ostream& out, const std::string&) {
  Id school = idOption(o, "school");
  schoolOf(storage, school);
  for (const auto& m : storage.messages(school)) {
    // messages() is asked with the school's id, and the list can hold messages the school sent
    // too. Those are skipped, leaving what parents wrote.
    if (m.to_user_id != school) continue;
    out << m.id << "\t" << m.date << "\tfrom " << m.from_user_id << "\t" << m.content << "\n";
  }
}

// The first line of the file, or of standard input for "-"; a password never goes on a command line,
// where other users of the machine could read it.
std::string readPassword(const std::string& file) {
  std::string line;
  if (file == "-") {
    std::getline(std::cin, line);
  } else {
    std::ifstream in(file);
    if (!in) throw UsageError("cannot read --password-file " + file);
    std::getline(in, line);
  }
  // getline removes the "\n" but leaves the "\r" of a file with Windows line ends, which would
  // otherwise become part of the password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // An empty file or empty input leaves the line empty, and it is refused here as too short. The
  // lower limit is the constant the password-reset page uses, and both limits count characters,
  // not bytes.
  if (!isValidUtf8(line) || codePointCount(line) < kMinPasswordChars || codePointCount(line) > 128)
    throw UsageError("the password must be " + std::to_string(kMinPasswordChars) + " to 128 characters");
  return line;
}

// Creates a login for the school's web console. Options, password and school are all checked
// before the hash is computed, so the costly step comes last before the write.
void createStaff(Storage& storage, const Options& o, std::ostream& out, const std::string& now) {
  StaffMember staff;
  staff.school_id = idOption(o, "school");
  staff.email = checkedText(o, "email", 254, false, true);
  // A light check of the form: there must be an "@" and no space.
  if (staff.email.find('@') == std::string::npos || staff.email.find(' ') != std::string::npos)
    throw UsageError("--email must be an e-mail address");
  staff.name = checkedText(o, "name", kMaxName, false, true);
  std::string password = readPassword(o.required("password-file"));
  schoolOf(storage, staff.school_id);
  staff.password_hash = PasswordHasher(PasswordCost::interactive()).hash(password);
  auto id = storage.addStaff(staff, now);
  // An empty result means the address is taken; the existing staff account is reported, not
  // replaced.
  if (!id) throw std::runtime_error("a staff account with this e-mail exists already");
  out << *id << "\n";
}

// Replaces a staff password. The account is looked up first, so an unknown e-mail is reported
// before a password is read from the file or standard input.
void staffPassword(Storage& storage, const Options& o, std::ostream& out, const std::string&) {
  auto staff = storage.staffByEmail(o.required("email"));
  if (!staff) throw std::runtime_error("no staff account has this e-mail");
  std::string password = readPassword(o.required("password-file"));
  storage.setStaffPassword(staff->id, PasswordHasher(PasswordCost::interactive()).hash(password));
  out << "the password of staff " << staff->id << " is changed; its sessions are signed out\n";
}

// Prints one line per account with tabs between the fields. The school is checked first, so an
// unknown id gives an error and not an empty list.
void listStaff(Storage& storage, const Options& o, std::ostream& out, const std::string&) {
  Id school = idOption(o, "school");
  schoolOf(storage, school);
  for (const auto& staff : storage.staffOf(school))
    out << staff.id << "\t" << staff.email << "\t" << staff.name << "\n";
}

// The e-mail is turned into the staff id first, because removal works by id; an unknown address
// throws and nothing is removed.
void removeStaff(Storage& storage, const Options& o, std::ostream& out, const std::string&) {
  auto staff = storage.staffByEmail(o.required("email"));
  if (!staff) throw std::runtime_error("no staff account has this e-mail");
  storage.removeStaff(staff->id);
  out << "staff " << staff->id << " is removed and signed out\n";
}

// One entry of the command table: the function to call, the option names the parser accepts for it
// and the two texts that help prints.
struct Command {
  Action action;
  // Must name each option the action reads, without the dashes, since this set is what Options
  // parses against. The usage text is separate and has to be kept in step by hand.
  std::set<std::string> options;
  const char* usage;  // the options, as the help shows them
  const char* what;
};

const std::map<std::string, Command>& commands() {
  // Built on the first call and kept for the life of the process, so the iterators and references
  // taken from it stay valid. Being a std::map, it lists the commands in alphabetical order in the
  // help, whatever their order here.
  static const std::map<std::string, Command> table = {
      {"create-school", {createSchool, {"name"}, "--name NAME", "create a school; prints its id"}},
      {"list-kids", {listKids, {"email"}, "--email EMAIL", "the children of an account: id, name"}},
      {"enrol",
       {enrol,
        {"kid", "school", "class"},
        "--kid ID --school ID [--class NAME]",
        "make a child a student of a school"}},
      {"message",
       {message,
        {"school", "kid", "text"},
        "--school ID --kid ID --text TEXT",
        "the school writes to a student's parent"}},
      {"notify",
       {notify,
        {"school", "kid", "text"},
        "--school ID --kid ID --text TEXT",
        "a notification to a student's parent"}},
      {"event",
       {event,
        {"school", "title", "content", "location", "date-from", "date-to", "time-from", "time-to", "class"},
        "--school ID --title TEXT [--content TEXT] [--location TEXT] [--date-from YYYY-MM-DD]\n"
        "        [--date-to YYYY-MM-DD] [--time-from HH:MM] [--time-to HH:MM] [--class NAME]",
        "an event for the school (or one class); prints its id"}},
      {"inbox", {inbox, {"school"}, "--school ID", "messages parents sent to the school"}},
      {"create-staff",
       {createStaff,
        {"school", "email", "name", "password-file"},
        "--school ID --email EMAIL --name NAME --password-file FILE|-",
        "a staff account of the school's web console (/school/); the password is the file's first line\n"
        "      (\"-\": standard input)"}},
      {"staff-password",
       {staffPassword,
        {"email", "password-file"},
        "--email EMAIL --password-file FILE|-",
        "a new password for a staff account, which signs out its sessions"}},
      {"list-staff", {listStaff, {"school"}, "--school ID", "the school's staff accounts: id, e-mail, name"}},
      {"remove-staff",
       {removeStaff, {"email"}, "--email EMAIL", "removes a staff account and signs out its sessions"}},
  };
  return table;
}

bool isHelp(const std::string& arg) {
  return arg == "--help" || arg == "-h";
}

// Shared by helpAsked, which runs before a database is opened, and runAdminAction, so both print
// the same text.
std::string commandHelp(const std::string& name, const Command& command) {
  return "usage: lawh-server admin --db PATH|URI " + name + " " + command.usage + "\n\n" + command.what +
         "\n";
}

// Help asked anywhere after the command's name: that command's help, which needs no database.
std::optional<std::string> helpAsked(const std::vector<std::string>& words) {
  if (words.empty()) return std::nullopt;
  if (isHelp(words.front())) return adminHelp();
  auto it = commands().find(words.front());
  // An unknown command gives no help even with --help after it; the caller goes on and reports it
  // in the usual way. For "enrol --kid 5 --help", the search finds the last word and the help of
  // "enrol" is returned.
  if (it == commands().end() || std::none_of(words.begin() + 1, words.end(), isHelp)) return std::nullopt;
  return commandHelp(it->first, it->second);
}

}  // namespace

// Runs one command on storage that is already open. Trouble leaves as an exception, and exit codes
// are the caller's concern.
void runAdminAction(Storage& storage, const std::vector<std::string>& args, std::ostream& out, Clock clock) {
  if (args.empty()) throw UsageError("a command is required");
  auto it = commands().find(args.front());
  if (it == commands().end()) throw UsageError("unknown command \"" + args.front() + "\"");
  // The command's own name is cut off, and the rest is parsed against that command's options
  // alone.
  Options o(std::vector<std::string>(args.begin() + 1, args.end()), it->second.options);
  if (o.help()) {
    out << commandHelp(it->first, it->second);
    return;
  }
  // The clock is read once, so everything an action stores carries the same time.
  it->second.action(storage, o, out, formatDateTime(clock()));
}

// Returns the exit code: 0 for success or requested help, 2 for wrong usage, 1 when the command or
// the database fails. Calling it without arguments prints the same help as --help but counts as
// wrong usage.
int runAdmin(const std::vector<std::string>& args) {
  if (args.empty() || isHelp(args.front())) {
    std::cout << adminHelp();
    return args.empty() ? 2 : 0;
  }
  // The size is tested before args[1] is relied on, so a lone "--db" does not count.
  bool db_first = args.size() >= 2 && args[0] == "--db";
  // With "--db school.db inbox --school 3" the words left are "inbox --school 3"; without a
  // leading --db nothing is cut.
  std::vector<std::string> rest(args.begin() + (db_first ? 2 : 0), args.end());
  // Has to come before both the --db check and openStorage, so that a command's help works without
  // a database.
  if (auto help = helpAsked(rest)) {
    std::cout << *help;
    return 0;
  }
  if (!db_first) {
    std::cerr << "lawh-server admin: --db PATH comes first\n(see lawh-server admin --help)\n";
    return 2;
  }
  try {
    // With create set to false, a mistyped path is not meant to leave a new, empty database
    // behind.
    auto storage = openStorage(args[1], /*create=*/false);
    runAdminAction(*storage, rest, std::cout, systemClock());
    return 0;
  } catch (const UsageError& e) {
    // The specific handlers stand before the one for std::exception, which would otherwise catch
    // these too and lose the hint and the exit code 2.
    std::cerr << "lawh-server admin: " << e.what() << "\n(see lawh-server admin --help)\n";
    return 2;
  } catch (const StorageError& e) {
    // The argument may be a URI, so it goes through shownDatabase and is not printed as typed.
    std::cerr << "lawh-server admin: database " << shownDatabase(args[1]) << ": " << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "lawh-server admin: " << e.what() << "\n";
  }
  // Reached after the last two handlers, which print their message and fall through to here.
  return 1;
}

// Builds the overall help from the command table at each call, so a command added there appears
// without a change here.
std::string adminHelp() {
  std::string help =
      "usage: lawh-server admin --db PATH|URI COMMAND [options]\n"
      "       lawh-server admin [--db PATH|URI] COMMAND --help\n\nCommands of the school side:\n";
  for (const auto& [name, command] : commands())
    help += "  " + name + " " + command.usage + "\n      " + command.what + "\n";
  return help;
}

}  // namespace lawh::server
