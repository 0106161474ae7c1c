// The Slurm array job end to end on a one-node cluster that the test starts (munge and Slurm's two
// daemons in a scratch folder, on ports of their own): the merged shards equal a run on this machine.
#include <signal.h>

#include "tests/scenarios/sim/SimFixture.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace sim_test;

// Starts a private Slurm cluster of one node in a scratch folder, submits the array job through
// submit.sh and compares its merge with a direct run of the simulator. SetUp brings up munge, then
// Slurm's two daemons, and waits for an idle node; TearDown stops them through their pid files.
// Shell gives a command's exit status, Output its text, and Until waits for what happens in other
// processes. Both runs take these same options, without which their files could not be equal.
constexpr const char* kRunOptions = "--players 3 --stages 2 --seed 4 --policy spender";

bool Have(const char* program) {
    // The shell only looks the name up; the program is not started.
    return std::system(("command -v " + std::string(program) + " > /dev/null 2>&1").c_str()) == 0;
}

std::string Hostname() {
    char name[256] = {};
    // One byte is held back so the name ends in a zero even if it is cut short.
    gethostname(name, sizeof name - 1);
    return name;
}

class SlurmTest : public ::testing::Test {
protected:
    // Stays empty when SetUp skips, which tells TearDown that there is nothing to stop or remove.
    fs::path dir;
    std::string env;  // the environment every Slurm command runs with

    void SetUp() override {
        for (const char* p : {"munged", "mungekey", "slurmctld", "slurmd", "sbatch", "sinfo", "squeue"})
            if (!Have(p)) GTEST_SKIP() << p << " is not installed (Debian slurm-wlm and munge)";
        dir = fs::temp_directory_path() / ("inkduel-slurm-" + std::to_string(getpid()));
        fs::remove_all(dir);
        // `log` must exist before the first Shell call, which redirects there: the shell does not
        // run a command whose redirection fails.
        for (const char* d : {"munge", "state", "spool", "log", "runs"}) fs::create_directories(dir / d);
        fs::permissions(dir / "munge", fs::perms::owner_all);
        std::string m = (dir / "munge").string();
        ASSERT_EQ(Shell("mungekey --create --keyfile=" + m + "/key --force"), 0);
        ASSERT_EQ(Shell("munged --force --socket=" + m + "/sock --key-file=" + m + "/key --pid-file=" + m +
                        "/pid --log-file=" + m + "/log --seed-file=" + m + "/seed"),
                  0);
        // Ports from the process id, so two suites on one machine do not meet.
        int port = 20000 + static_cast<int>(getpid() % 20000) * 2;
        std::string host = Hostname(), d = dir.string();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a daemon reads it. The socket path must match the one given to munged, and the
        // pid files are those TearDown reads.
        std::ofstream(dir / "slurm.conf")
            << "ClusterName=inkduel-test\nSlurmctldHost=" << host << "\nSlurmctldPort=" << port
            << "\nSlurmdPort=" << port + 1 << "\nSlurmUser=" << (getuid() == 0 ? "root" : std::getenv("USER"))
            << "\nAuthType=auth/munge\nAuthInfo=socket=" << m
            << "/sock\nCredType=cred/munge\nStateSaveLocation=" << d << "/state\nSlurmdSpoolDir=" << d
            << "/spool\nSlurmctldPidFile=" << d << "/ctld.pid\nSlurmdPidFile=" << d
            << "/slurmd.pid\nSlurmctldLogFile=" << d << "/log/ctld.log\nSlurmdLogFile=" << d
            << "/log/slurmd.log\nProctrackType=proctrack/linuxproc\nTaskPlugin=task/none\n"
               "SchedulerType=sched/builtin\nSelectType=select/cons_tres\nSelectTypeParameters=CR_Core\n"
               "ReturnToService=2\nMpiDefault=none\nJobAcctGatherType=jobacct_gather/none\nNodeName="
            << host << " CPUs=2 State=UNKNOWN\nPartitionName=test Nodes=" << host
            << " Default=YES MaxTime=30 State=UP\n";
        // The trailing space lets this stand before a command as an assignment for that command
        // alone.
        env = "SLURM_CONF=" + d + "/slurm.conf ";
        ASSERT_EQ(Shell(env + "slurmctld -f " + d + "/slurm.conf"), 0);  // both daemonize
        ASSERT_EQ(Shell(env + "slurmd -f " + d + "/slurm.conf"), 0);
        // Daemons that started may still not have registered the node, and a job needs it idle.
        // FAIL here keeps the test body from running, while TearDown still does.
        if (!Until([&] { return Output(env + "sinfo -h -o %t").find("idle") != std::string::npos; }, 60))
            FAIL() << "the node never came up\n"
                   << ReadFile(dir / "log" / "ctld.log") << ReadFile(dir / "log" / "slurmd.log");
    }
    void TearDown() override {
        if (dir.empty()) return;
        std::vector<pid_t> daemons;
        for (const fs::path& pid : {dir / "slurmd.pid", dir / "ctld.pid", dir / "munge" / "pid"}) {
            std::string text = ReadFile(pid);
            // A daemon that never wrote its pid file gives empty text and is passed over; only
            // those that took the signal are waited for.
            if (!text.empty() && kill(std::stoi(text), SIGTERM) == 0) daemons.push_back(std::stoi(text));
        }
        Until(
            [&] {
                // Signal 0 sends nothing and only asks whether the process exists. With no daemons
                // this is true at once.
                return std::all_of(daemons.begin(), daemons.end(), [](pid_t p) { return kill(p, 0) != 0; });
            },
            20);
        std::error_code ec;
        // The error code overload does not throw if a daemon that is slow to stop still writes
        // here.
        if (!HasFailure()) fs::remove_all(dir, ec);
    }

    int Shell(const std::string& command) {
        int status = std::system((command + " >> " + (dir / "log" / "shell.log").string() + " 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Output(const std::string& command) {
        std::string out;
        // A pipe that cannot be opened gives the same empty text as a command that printed
        // nothing.
        if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
            char buf[256];
            while (fgets(buf, sizeof buf, p)) out += buf;
            pclose(p);
        }
        return out;
    }
    // Polls `done` twice a second for at most `seconds`: the daemons and jobs run on their own clock.
    static bool Until(const std::function<bool()>& done, int seconds) {
        for (int i = 0; i < seconds * 2; ++i) {
            if (done()) return true;
            usleep(500'000);
        }
        // Looks once more, since the last sleep comes after the last check: 60 seconds mean 120
        // checks and this one.
        return done();
    }
};

TEST_F(SlurmTest, TheArrayJobAndItsMergeGiveTheRunOfOneMachine) {
    fs::path runs = dir / "runs";
    // `env` ends in a space, so the two further assignments join it before the script's path. The
    // 2 is the number of shards, whose folders are checked below.
    ASSERT_EQ(Shell(env + "INKDUEL_SIM=" + kSim.string() + " SBATCH_EXTRA=--cpus-per-task=1 " +
                    (inkduel_test::SourceDir() / "tools/slurm/submit.sh").string() + " " + runs.string() +
                    " 2 " + kRunOptions),
              0)
        << ReadFile(dir / "log" / "shell.log");
    // Done when the queue is empty (every job ran, well or not) or holds a merge whose shards failed.
    bool settled = Until(
        [&] {
            std::string queue = Output(env + "squeue -h -o %r");
            return queue.empty() || queue.find("DependencyNeverSatisfied") != std::string::npos;
        },
        240);
    // An empty queue does not tell success from failure, so the report must exist too.
    ASSERT_TRUE(settled && fs::exists(runs / "report.html"))
        << (settled ? "a job failed" : "the jobs did not finish") << "\n"
        << ReadFile(dir / "log" / "shell.log") << Output("cat " + runs.string() + "/*.out");
    ASSERT_EQ(
        Sim(std::string("run ") + kRunOptions + " --jobs 2 --no-progress --out " + (dir / "local").string(),
            dir / "local.log"),
        0);
    EXPECT_TRUE(fs::exists(runs / "shard-1" / "run.json"));
    EXPECT_TRUE(fs::exists(runs / "shard-2" / "run.json"));
    EXPECT_EQ(ReadFile(runs / "merged" / "attempts.csv"), ReadFile(dir / "local" / "attempts.csv"));
    EXPECT_EQ(Tree(runs / "merged"), Tree(dir / "local"));
}

}  // namespace
