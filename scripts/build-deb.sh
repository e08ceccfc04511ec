#!/usr/bin/env bash
# Builds the Debian package from the files of the working tree (those git
# tracks or would track, so no build folder comes along) into the folder given
# (build-deb by default), then checks it: lintian finds no error and no
# warning, and the package holds exactly what `cmake --install` puts in /usr,
# besides Debian's own copyright and changelog and with the manual pages
# compressed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-build-deb}")
jobs=${JOBS:-$(nproc)}

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
upstream=${version%-*}
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
source="$out/dotwright-$upstream"

rm -rf "$out"
mkdir -p "$source"
git -C "$root" ls-files -z --cached --others --exclude-standard |
  (cd "$root" && tar --null --files-from=- -cf -) | tar -xf - -C "$source"

(cd "$source" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b)

# The package is not uploaded to Debian, so its first changelog entry closes
# no request-for-packaging bug.
lintian --fail-on error,warning --display-info --suppress-tags initial-upload-closes-no-bugs \
  "$out/dotwright_${version}_${arch}.changes"

# What the package holds, and what an install of its own build puts in /usr.
package="$out/dotwright_${version}_${arch}.deb"
listed="$out/package-files.txt"
dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | sed 's|^\./|/|' | sort >"$listed"

stage="$out/install"
DESTDIR="$stage" cmake --install "$source/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)" \
  --prefix /usr >/dev/null
expected="$out/install-files.txt"
{
  (cd "$stage" && find . ! -type d) | sed -e 's|^\./|/|' -e 's|^/usr/share/man/.*\.[0-9]$|&.gz|'
  printf '%s\n' /usr/share/doc/dotwright/copyright /usr/share/doc/dotwright/changelog.Debian.gz
} | sort >"$expected"

if ! diff -u --label install "$expected" --label package "$listed"; then
  echo "The package's files differ from those cmake --install puts in /usr (above)." >&2
  exit 1
fi
echo "Built $package: lintian-clean, $(wc -l <"$listed") files, those of the install."
