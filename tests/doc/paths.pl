#!/usr/bin/perl
# paths.pl ROOT [PAGE...]: every folder, file, command, test and link that the maintainers' and
# players' pages name must exist in the tree at ROOT. By default the pages are README.md,
# CONTRIBUTING.md and doc/*.md. Checked:
#   - links and pictures, relative to their page, and the heading a link's #anchor names;
#   - paths in `code` (inline or in a fenced block): relative to the root or to the page, or a
#     bare file name found anywhere in the tree; <name> and * stand for any text; a program in a
#     build folder must be a target of the source folder its place mirrors;
#   - commands: the first word of a `code` span that names one of the project's programs or a
#     script, and any word that names a tarvelin_ or tarvelin- target, which must be a CMake
#     target, an installed name or a file of the tree;
#   - test names (`Suite.Case`): a TEST, TEST_F or TEST_P of the sources, or a ctest entry.
# What is made at build, install or play time, and the system's own files, are named in
# @made below. Only the core of Perl is used: it runs on a minimal Debian.
use strict;
use warnings;
binmode STDOUT, ':utf8';
binmode STDERR, ':utf8';

my $root = shift @ARGV or die "usage: paths.pl ROOT [PAGE...]\n";
chdir $root or die "paths.pl: cannot enter $root: $!\n";
my @pages = @ARGV ? @ARGV : ('README.md', 'CONTRIBUTING.md', sort glob('doc/*.md'));

# Made outside the tree's own files: what build folders hold besides programs, the installed
# layout, the player's folder and the zip's, the font the play and test commands copy in, the
# system's paths.
my @made = (
    'build/windows/wine', '/*', '~/*',
    'asset/font', 'asset/font/police.ttf', 'asset/font/interface.ttf',
    'bin/*', 'lib/games/*', 'share/*', 'games/*', 'programmes/*', 'LISEZMOI.txt',
    'parties/*', 'plateaux.tvl', 'composee.tvl', 'asset/data/map.tvl.ancienne',
    'CPackSourceConfig.cmake',
    # A header as the layout's pages write its include, for any library.
    '*/X.hpp',
);
# Programs of the system that pages name as commands are not the tree's: only the project's
# own names are checked as commands.
my $ownCommand = qr/^(?:tarvelin[\w-]*|lanceur_[\w-]+|e2e_\w+|fuzz_\w+|[\w.-]+\.sh)$/;
my $extension = qr/\.(?:md|sh|pl|cpp|hpp|h|png|ico|tvl|txt|cmake|in|ttf|xml|desktop|rc|py
    |clang-format)$/x;

my @tree = map { chomp; s{^\./}{}; utf8::decode($_); $_ }
    `find . -path ./build -prune -o -path ./.git -prune -o -print`;
my %inTree = map { $_ => 1 } @tree;
my %byName;
for (@tree) { my ($n) = m{([^/]+)$}; push @{ $byName{$n} }, $_ if defined $n; }

# The targets of each source folder (a .cmake file counts as the root's), and of all of them.
my (%targets, %targetsIn);
for my $file (grep { m{(?:^|/)CMakeLists\.txt$|\.cmake$} } @tree) {
    my $folder = $file =~ m{^(.*)/CMakeLists\.txt$} ? $1 : '';
    my $text = slurp($file);
    my @names;
    my $made = qr/(?:add_executable|add_library|add_custom_target|tarvelin_e2e_test)/;
    push @names, $1 while $text =~ /$made\(\s*([\w.-]+)/g;
    push @names, $1 while $text =~ /add_test\(\s*NAME\s+([\w.-]+)/g;
    # The CMake functions the tree defines, which the pages name as one writes them.
    push @names, $1 while $text =~ /^\s*function\(\s*([\w-]+)/mg;
    push @names, $1 while $text =~ /OUTPUT_NAME\s+"?([\w.-]+)/g;
    # Targets made in a loop: foreach(name a b c) ... add_executable(prefix_${name} ...).
    my @loop = map { split ' ' } $text =~ /foreach\(\s*\w+\s+([^)]*)\)/g;
    while ($text =~ /add_executable\(\s*([\w-]*)\$\{\w+\}/g) {
        my $prefix = $1;
        push @names, map { "$prefix$_" } @loop;
    }
    for (@names) { $targets{$_} = 1; $targetsIn{$folder}{$_} = 1; }
}
$targets{$_} = 1 for qw(tarvelin tarvelin-editeur);    # the launcher's installed names
my %tests;
for my $f (grep { /\.cpp$/ } @tree) {
    my $t = slurp($f);
    $tests{"$1.$2"} = 1 while $t =~ /\bTEST(?:_F|_P)?\(\s*(\w+)\s*,\s*(\w+)\s*\)/g;
}

my $failures = 0;
for my $page (@pages) {
    my $dir = $page =~ m{^(.*)/} ? $1 : '.';
    my @lines = split /\n/, slurp($page);
    my $fenced = 0;
    for my $n (0 .. $#lines) {
        my $line = $lines[$n];
        my $where = "$page:" . ($n + 1);
        if ($line =~ /^\s*```/) { $fenced = !$fenced; next; }
        my @spans;
        if ($fenced) {
            (my $code = $line) =~ s/\s#.*$//;
            @spans = ($code);
        } else {
            push @spans, $1 while $line =~ /`([^`]+)`/g;
            (my $plain = $line) =~ s/`[^`]*`//g;
            while ($plain =~ /\]\(([^)\s]+)\)/g) { link_exists($where, $dir, $1); }
        }
        for my $span (@spans) {
            my @words = grep { length } split /[\s"'|;&()]+/, $span;
            next unless @words;
            command_exists($where, $dir, $words[0]);
            for my $w (@words) {
                # The project's programs and targets, wherever a code span names them.
                if ($w =~ /^tarvelin[_-][a-z_-]+$/) { command_exists($where, $dir, $w); next; }
                # A test name ending in "..." or in a filter stands for the names it begins.
                if ($w =~ /^'?([A-Z]\w*)\.([A-Z]\w*)(\.\.\.|\*)?'?[.,:]*$/) {
                    my ($suite, $case, $begins) = ($1, $2, $3);
                    $begins ||= $span =~ /(?:^|\s)-R\s|--gtest_filter/;
                    test_exists($where, $suite, $case, $begins);
                    next;
                }
                $w =~ s/[.,:]+$//;
                $w =~ s{^\./}{};
                next if $w =~ /^-/ || $w =~ /[\$%\\=]/ || $w =~ m{^\w+://};
                # Words of prose or drawings in a code block, and a bare extension, are no paths.
                next if $w !~ m{^[A-Za-z0-9_./<>*~+@-]+$} || $w =~ /^\.\w+$/ && !$inTree{$w};
                next unless $w =~ m{/} || $w =~ $extension;
                next if $w =~ m{^[./]+$};
                path_exists($where, $dir, $w);
            }
        }
    }
}
print "paths.pl: ", scalar(@pages), " pages checked\n";
exit($failures ? 1 : 0);

sub slurp {
    my ($f) = @_;
    open my $h, '<:utf8', $f or die "paths.pl: cannot read $f: $!\n";
    local $/;
    return scalar <$h>;
}

sub fail { my ($where, $what) = @_; print STDERR "$where: $what\n"; $failures++; }

# A glob as a regular expression: * and <name> stand for $any.
sub pattern {
    my ($glob, $any) = @_;
    my $re = join '', map { $_ eq '*' || /^<.*>$/ ? $any : quotemeta } split /(\*|<[^>]*>)/, $glob;
    return qr/^$re$/;
}

# A path of the tree, where * and <name> stand for any text within one folder name.
sub matches {
    (my $p = $_[0]) =~ s{/$}{};
    return $inTree{$p} if $p !~ /[<*]/;
    my $re = pattern($p, '[^/]*');
    return grep { /$re/ } @tree;
}

sub made {
    my ($w) = @_;
    return grep { $w =~ pattern($_, '.*') } @made;
}

sub path_exists {
    my ($where, $dir, $w) = @_;
    return if $w =~ m{^build/[^/]+/?$};    # a build folder
    return build_output($where, $w) if $w =~ m{^build/};
    return if made($w);
    return if matches($w);
    return if $dir ne '.' && matches("$dir/$w");
    if ($w !~ m{/.}) {
        (my $n = $w) =~ s{/$}{};
        return if $byName{$n};
        my $re = pattern($n, '.*');
        return if $n =~ /[<*]/ && grep { /$re/ } keys %byName;
    }
    fail($where, "'$w' is not in the tree");
}

# A program of a build folder lies where CMake puts it, in the binary folder of the source
# folder that defines it: build/tests/tools/verifier/tarvelin_verifier. Other outputs (packages,
# archives, folders the tests make) are taken as made.
sub build_output {
    my ($where, $w) = @_;
    my ($folder, $name) = $w =~ m{^build/[^/]+/(?:(.*)/)?([^/]+)$} or return;    # a folder
    return if !defined $name || $name =~ /\./ || made($w);
    $folder //= '';
    return if $targetsIn{$folder}{$name};
    my $source = $folder eq '' ? 'the root' : "$folder/";
    fail($where, "'$w': no target $name in $source\'s CMake files");
}

sub command_exists {
    my ($where, $dir, $w) = @_;
    return unless $w =~ $ownCommand;
    return if $w =~ m{/} || $targets{$w} || made($w) || $byName{$w};
    fail($where, "command '$w' is no target, installed name or script of the tree");
}

sub test_exists {
    my ($where, $suite, $case, $prefix) = @_;
    return if $tests{"$suite.$case"} || $targets{"$suite.$case"};
    return if $prefix && grep { index($_, "$suite.$case") == 0 } keys %tests;
    fail($where, "test '$suite.$case' is in no source");
}

# GitHub's anchor of a heading: lower case, spaces to hyphens, punctuation dropped.
sub anchors {
    my ($file) = @_;
    my %a;
    for (split /\n/, slurp($file)) {
        next unless /^#+\s+(.*)$/;
        my $h = lc $1;
        $h =~ s/[^\w\s-]//g;
        $h =~ s/\s/-/g;
        $a{$h} = 1;
    }
    return \%a;
}

sub link_exists {
    my ($where, $dir, $target) = @_;
    return if $target =~ m{^\w+:};
    my ($file, $anchor) = split /#/, $target, 2;
    $file = $file eq '' ? undef : ($dir eq '.' ? $file : "$dir/$file");
    if (defined $file) {
        1 while $file =~ s{[^/]+/\.\./}{};
        return fail($where, "link to '$target': no such file") unless -e $file;
    }
    return unless defined $anchor && length $anchor;
    my $page = defined $file ? $file : (split /:/, $where)[0];
    return if $page !~ /\.md$/;
    fail($where, "link to '$target': no such heading") unless anchors($page)->{$anchor};
}
